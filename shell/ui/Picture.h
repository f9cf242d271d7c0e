#pragma once

#include <QString>

class QLabel;

// Makes a label a picture box: the picture at its own size in device-independent pixels, from
// the box's top-left corner, neither scaled nor centred; what does not fit the box is cut off.
// resourcePath names the picture at its own size (":/pictures/scene.png"); on a high-density
// screen a sibling named with "@2x" before the extension is used when present.
void ShowPicture(QLabel& box, const QString& resourcePath);
