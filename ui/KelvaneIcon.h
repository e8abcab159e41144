// The program's icon: the desktop theme's "kelvane" where one is installed,
// else the scalable icon built into the program (drawn by Qt's SVG plugin).
#pragma once

#include <QIcon>

QIcon KelvaneIcon();

// The name of the desktop entry (kelvane.desktop), which desktops match the
// window to, and the application name that is the window's class.
inline constexpr const char* kDesktopFileName = "kelvane";
inline constexpr const char* kApplicationName = "Kelvane3";
