#include "shell/ui/ReturnPress.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Qt's push buttons take Return only as (auto-)default buttons, which would also make them the
// default of a dialog; this filter gives the focused button the key without that.
class ReturnFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

void PressOnReturn(QPushButton& button) {
    button.installEventFilter(new ReturnFilter(&button));
}
