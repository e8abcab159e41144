// A std::ostream over a TOutput, for code that writes to streams: a failed
// write sets the stream's badbit, and the TOutput keeps the reason.
#pragma once

#include <ostream>
#include <streambuf>

#include "TOutput.h"

class TOutputBuf : public std::streambuf {
 public:
  explicit TOutputBuf(TOutput& out) : Out(out) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  TOutput& Out;
};

class TOutputStream : public std::ostream {
 public:
  explicit TOutputStream(TOutput& output) : std::ostream(nullptr), Buf(output) { rdbuf(&Buf); }

 private:
  TOutputBuf Buf;
};
