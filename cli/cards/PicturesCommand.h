// `kelvane-cards pictures DIR`: writes every card picture as DIR/NAME.png at
// 71 x 96 and an overview DIR/all.png of them enlarged four times.
#pragma once

#include <QString>

#include <iosfwd>

// Returns the process exit code: 0 on success, 1 when a file cannot be written.
int RunPicturesCommand(const QString& dir, std::ostream& out, std::ostream& err);
