// Each window stands as its table describes it: the builder turns every row into the control of
// its kind, in its container and box, with its caption; the focus starts where the table says and
// every text field takes any text.

#include "shell/ui/Twips.h"
#include "tests/desktop/ProgramWindows.h"
#include "tests/support/FindControl.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/WindowUnderTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Whether a control is of the table's kind, and what it shows as its caption or text.
bool IsOfKind(const QWidget& control, ControlKind kind) {
    switch (kind) {
    case ControlKind::Frame:
        return qobject_cast<const QGroupBox*>(&control) != nullptr;
    case ControlKind::Label:
    case ControlKind::Picture:
        return qobject_cast<const QLabel*>(&control) != nullptr;
    case ControlKind::TextField:
        return qobject_cast<const QLineEdit*>(&control) != nullptr;
    case ControlKind::PushButton:
        return qobject_cast<const QPushButton*>(&control) != nullptr;
    case ControlKind::OptionButton:
        return qobject_cast<const QRadioButton*>(&control) != nullptr;
    }
    return false;
}

QString Shown(const QWidget& control) {
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    return control.property("text").toString();
}

} // namespace

class BuiltWindowTest : public QObject {
    Q_OBJECT

private:
    WindowUnderTest<QMainWindow> under_;
    const FormDescription* form_ = nullptr;

    void build() {
        QFETCH(QString, program);
        under_.make([&](ScriptedRandom& random) { return MakeProgramWindow(program, random); });
        form_ = ProgramForm(program);
        QVERIFY(under_.window != nullptr && form_ != nullptr);
    }

private slots:
    void every_control_stands_as_its_row_says_data() { AddProgramRows(); }
    void every_control_stands_as_its_row_says() {
        build();
        QCOMPARE(under_.window->objectName(), QString::fromLatin1(form_->name));
        QCOMPARE(under_.window->windowTitle(), QString::fromUtf8(form_->title));
        QCOMPARE(under_.window->centralWidget()->size(),
                 TwipsSize(form_->clientWidth, form_->clientHeight));
        for (const Control& row : form_->controls) {
            const auto* control = Find<QWidget>(*under_.window, row.name);
            const QString container =
                QString::fromLatin1(row.container != nullptr ? row.container : "client");
            QVERIFY2(IsOfKind(*control, row.kind), row.name);
            QCOMPARE(control->parentWidget()->objectName(), container);
            QCOMPARE(control->geometry(),
                     TwipsRect(row.box.left, row.box.top, row.box.width, row.box.height));
            QCOMPARE(Shown(*control), QString::fromUtf8(row.caption));
        }
    }

    // The page opens each window with the focus on the same control, which it learns from the
    // registry's list (FirstTabStop).
    void the_focus_starts_on_the_first_tab_stop_data() { AddProgramRows(); }
    void the_focus_starts_on_the_first_tab_stop() {
        build();
        under_.window->show();
        under_.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(under_.window.get()));
        const Control* first = FirstTabStop(*form_);
        QVERIFY(first != nullptr && QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(first->name));
    }

    void every_text_field_takes_text_of_any_length_data() { AddProgramRows(); }
    void every_text_field_takes_text_of_any_length() {
        build();
        // Beyond QLineEdit's usual cut-off of 32767 characters.
        const QString longText = QStringLiteral("1") + QString(40000, u' ');
        int fields = 0;
        for (const Control& row : form_->controls) {
            if (row.kind != ControlKind::TextField)
                continue;
            auto* field = Find<QLineEdit>(*under_.window, row.name);
            field->setText(longText);
            QVERIFY2(field->text() == longText, row.name);
            ++fields;
        }
        QVERIFY(fields > 0);
    }
};

QTEST_MAIN(BuiltWindowTest)
#include "BuiltWindowTest.moc"
