// Replaces a file in one step: the data go to a temporary file in the same
// folder, every write, the sync and the close are checked, and only then is
// it renamed over the target. A failure leaves the old file, or none.
#pragma once

#include <string>
#include <string_view>

// False with the reason (strerror, naming the file) on failure. A target
// that exists and is not a regular file (a device such as /dev/full, a
// pipe) is written in place instead, with the same checks.
bool ReplaceFile(const std::string& path, std::string_view data, std::string& error);
