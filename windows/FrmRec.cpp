#include "FrmRec.h"

#include "Controls.h"
#include "FaceButton.h"
#include "Placement.h"
#include "Platform.h"
#include "WindowFrame.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace zvonkopad {

namespace {

struct RowNames
{
    const char *label;
    const char *number;
    const char *text;
    const char *ok;
    const char *rez;
    int top;
};

constexpr std::array<RowNames, RecordTable::RowCount> Rows{{
    {"Label1", "1.", "Text1", "CmdOK1", "lblRez1", 8},
    {"Label2", "2.", "Text2", "CmdOK2", "lblRez2", 32},
    {"Label3", "3.", "Text3", "CmdOK3", "lblRez3", 56},
    {"Label4", "4.", "Text4", "CmdOK4", "lblRez4", 80},
    {"Label5", "5.", "Text5", "CmdOK5", "lblRez5", 104},
}};

// x, width × height; each row moves them down to its top.
constexpr QRect NumberRect{8, 0, 17, 17};
constexpr QRect TextRect{24, 0, 137, 19};
constexpr QRect OkRect{160, 0, 25, 17};
constexpr QRect RezRect{192, 0, 113, 17};
constexpr FontStyle NumberFont{ArialBlack, 8.25};
constexpr QRgb NumberColour = 0x008000;
constexpr QRgb RezColour = 0xC00000;
constexpr Qt::Alignment RezAlignment = Qt::AlignHCenter | Qt::AlignTop;

constexpr ButtonLayout Back{"Command1", {8, 128, 297, 17}, "Назад в игру", 0x008000, {}};

QRect atRow(QRect rect, int top)
{
    return rect.translated(0, top);
}

} // namespace

FrmRec::FrmRec(Platform &platform, RecordTable &table) : platform_(platform), table_(table)
{
    setObjectName(QStringLiteral("FrmRec"));
    setWindowTitle(QStringLiteral("Рекорды"));
    // No icon of its own: a transparent one, so neither the program's icon
    // (should the application get one) nor a stand-in shows in the title bar.
    QPixmap blank(32, 32);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
    setBackground(this, Qt::black);
    setTitleBarButtons(this, Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(312, 150);

    for (int row = 1; row <= RecordTable::RowCount; ++row) {
        const RowNames &names = Rows[static_cast<std::size_t>(row - 1)];
        addLabel(this, {names.label, atRow(NumberRect, names.top), names.number, NumberColour,
                        Transparent, NumberFont});

        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromUtf8(names.text));
        box->setGeometry(atRow(TextRect, names.top));
        box->setAccessibleName(QStringLiteral("Имя, строка %1").arg(row));
        connect(box, &QLineEdit::textChanged, this, [this, row] { Text_Change(row); });
        texts_[static_cast<std::size_t>(row - 1)] = box;

        FaceButton *ok =
            addButton(this, {names.ok, atRow(OkRect, names.top), "OK", StandardFace, {}});
        // Every row's button reads "OK"; its name says whose name it keeps.
        ok->setAccessibleName(QStringLiteral("OK, строка %1").arg(row));
        connect(ok, &FaceButton::clicked, this, [this, row] { CmdOK_Click(row); });
        oks_[static_cast<std::size_t>(row - 1)] = ok;

        const LabelLayout score{
            names.rez, atRow(RezRect, names.top), "", RezColour, Transparent, {}, RezAlignment,
            true};
        rezs_[static_cast<std::size_t>(row - 1)] = addLabel(this, score);
    }
    back_ = addButton(this, Back);
    connect(back_, &FaceButton::clicked, this, &FrmRec::Command1_Click);

    setFocusOrder(focusOrder());

    refresh();
}

void FrmRec::showRecords()
{
    refresh();
    bringToFront(this);
}

void FrmRec::showNewRecord(int row)
{
    // Taken for the first showing too, which then leaves the focus here.
    shownBefore_ = true;
    text(row)->setFocus();
    platform_.announce(this, QStringLiteral("Место %1 в рекордах, %2. Введите имя и нажмите OK.")
                                 .arg(row)
                                 .arg(rez(row)->text()));
}

void FrmRec::CmdOK_Click(int row)
{
    platform_.beep();
    table_.confirmName(row);
    text(row)->setEnabled(false);
    ok(row)->hide();
    const QString name = text(row)->text();
    platform_.announce(
        this, name.isEmpty() ? QStringLiteral("Строка %1 сохранена.").arg(row)
                             : QStringLiteral("Имя %1 сохранено в строке %2.").arg(name).arg(row));
}

void FrmRec::Command1_Click()
{
    platform_.beep();
    hide();
}

void FrmRec::Text_Change(int row)
{
    // The boxes are set from the table in refresh(); only the player's
    // changes go back into it.
    if (!refreshing_) {
        table_.setName(row, text(row)->text().toStdString());
    }
}

void FrmRec::showEvent(QShowEvent *event)
{
    // The first time only: the first control of the focus order that can
    // take the focus. Later showings keep the focus where the player left it.
    if (!shownBefore_) {
        shownBefore_ = true;
        for (QWidget *control : focusOrder()) {
            if (control->isEnabled() && !control->isHidden()) {
                control->setFocus();
                break;
            }
        }
    }
    QWidget::showEvent(event);
}

void FrmRec::refresh()
{
    refreshing_ = true;
    for (int row = 1; row <= RecordTable::RowCount; ++row) {
        const RecordRow &record = table_.row(row);
        const QString name = QString::fromStdString(record.name);
        // setText() would also reset the cursor and undo history of a box the
        // player is typing in.
        if (text(row)->text() != name) {
            text(row)->setText(name);
        }
        text(row)->setEnabled(record.editable);
        ok(row)->setVisible(record.editable);
        rez(row)->setText(QString::fromStdString(record.scoreText));
    }
    refreshing_ = false;
}

std::array<QWidget *, 11> FrmRec::focusOrder() const
{
    return {ok(5), ok(4), ok(3), ok(2), text(5), text(4), text(3), text(2), ok(1), text(1), back_};
}

QLineEdit *FrmRec::text(int row) const
{
    return texts_.at(static_cast<std::size_t>(row - 1));
}

FaceButton *FrmRec::ok(int row) const
{
    return oks_.at(static_cast<std::size_t>(row - 1));
}

QLabel *FrmRec::rez(int row) const
{
    return rezs_.at(static_cast<std::size_t>(row - 1));
}

} // namespace zvonkopad
