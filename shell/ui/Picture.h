#pragma once

#include <QString>

class QLabel;

// Makes a label a picture box: the picture at its own size in device-independent pixels, from
// the box's top-left corner, neither scaled nor centred; what does not fit the box is cut off.
// resourcePath names the picture at its own size (":/pictures/scene.ppm"). On a screen of more
// than one device pixel per device-independent pixel (scale factor 1.25, 1.5, 2 ...) a PNG
// sibling of twice the pixels, named with "@2x.png" for the extension (":/pictures/scene@2x.png"),
// is shown when there is one, so the picture stays sharp; the box picks again when its window
// moves to a screen of another density.
void ShowPicture(QLabel& box, const QString& resourcePath);
