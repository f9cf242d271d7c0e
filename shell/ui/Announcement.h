#pragma once

#include <QString>

class QWidget;

// Tells a screen reader something that happened in `window` (a new result), without moving the
// keyboard focus. The message goes out half a second later, once the reader has taken in the
// changes to the window's controls, as a notification: the window holds one invisible,
// zero-sized notification object, which takes `message` as its name and is shown afresh, and a
// reader speaks a notification each time one is shown (Orca says "notification <message>" and
// keeps it in its list of notifications). So the same message given twice is spoken twice, but
// of messages given within the same half second only the newest is spoken.
// Without a screen reader this changes nothing that can be seen.
void Announce(QWidget& window, const QString& message);
