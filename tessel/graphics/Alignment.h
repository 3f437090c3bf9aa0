// Position words ("left", "center", "right-4", "contents_center+2", a number)
// turned into a pixel offset inside an image, for hot spots set by name.
#pragma once

class Image;

// Along the width when bHorizontal, else along the height. A "+" or "-"
// part (the first "+", else the first "-", to the end) is a signed offset
// added to the base word: "left"/"top" 0, "center"/"middle" half the size,
// "right"/"bottom" the size, "contents_center" the middle of the stored
// pixels, anything else its integer value (none gives 0). Words are
// case-sensitive and not tied to an axis.
int parseAlignment(const char* pszSpec, Image* pImage, bool bHorizontal);
