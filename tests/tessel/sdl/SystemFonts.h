// Where the tests that draw real text find their TrueType fonts: the DejaVu
// family that the system's fonts-dejavu-core package installs.
#pragma once

inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
