// How much memory the machine can still give this process.
#pragma once

#include <cstdint>
#include <string>

// The kernel's estimate of memory available without swapping (Linux'
// MemAvailable), or the free physical pages where that is missing.
std::uint64_t AvailableMemoryBytes();

// "14.2 GB", "512 MB", "3 KB": a size for a status line.
std::string MemorySizeText(std::uint64_t bytes);
