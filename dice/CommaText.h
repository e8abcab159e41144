// Splitting a text into items the way the parameter fields and the card
// sheet read comma-separated text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Leading blanks and control characters (every byte up to and including the
// blank) are skipped; an item that begins with a double quote runs to the
// closing quote (a doubled quote inside stands for one quote); any other item
// runs up to the next comma or blank. After an item, blanks are skipped and a
// comma, with the blanks behind it, is passed over. So "1, 1, 5" and "1 1 5"
// give three items, "1,,5" three with an empty one, a comma at the very end
// adds nothing and an empty text gives none.
std::vector<std::string> CommaTextSplit(std::string_view text);

// The number of items CommaTextSplit would give, without building them.
int CommaTextCount(std::string_view text);
