/*
 * Forwards stream output to a TOutput. No put area is set, so single characters arrive through
 * overflow and longer text through xsputn, with no second buffer.
 */
#include "TOutputStream.h"

TOutputBuf::int_type TOutputBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return Out.Write(std::string_view(&ch, 1)) ? c : traits_type::eof();
}

std::streamsize TOutputBuf::xsputn(const char* s, std::streamsize n) {
  return Out.Write(std::string_view(s, static_cast<std::size_t>(n))) ? n : 0;
}

int TOutputBuf::sync() {
  return Out.Flush() ? 0 : -1;
}
