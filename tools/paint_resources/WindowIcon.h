#pragma once

class QPainter;

// The programs' icon: a plain window with a cyan title bar and a little content. Drawn on a
// 32-unit grid and snapped to whole pixels, so that it stays crisp at 16 px as well as 128 px.
// resources/icon.svg draws the same grid by hand; keep the two in step.
void paintWindowIcon(QPainter& painter, int size);
