#pragma once

#include <QPalette>

// A dark desktop theme as many users run one: the Fusion style with light text on dark grey.
QPalette DarkPalette();

// Makes the application look like it runs under such a theme: Fusion and DarkPalette().
void UseDarkPalette();
