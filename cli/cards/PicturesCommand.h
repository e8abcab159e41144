// `kelvane-cards pictures DIR`: writes every card picture as DIR/NAME.png at
// 71 x 96 and an overview DIR/all.png of them enlarged four times.
#pragma once

#include "CardsOptions.h"

#include <cstdio>

class TOutput;

// Needs a QGuiApplication. The report goes to out, which the caller flushes
// and checks. Returns the exit status: 0 written, 1 a folder or file could
// not be made (the reason on err).
int RunPicturesCommand(const TPicturesOptions& options, TOutput& out, std::FILE* err);
