#include "Look.h"

#include "FaceButton.h"
#include "PictureBox.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

namespace zvonkopad {

QFont makeFont(const FontStyle &style)
{
    QFont font(QString::fromUtf8(style.family));
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

void setUpLook(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(app.style()->standardPalette());
    // Heavy, narrow and plain sans-serif faces that carry Cyrillic.
    QFont::insertSubstitution(QString::fromUtf8(ArialBlack), QStringLiteral("Roboto Black"));
    QFont::insertSubstitution(QString::fromUtf8(Tahoma), QStringLiteral("DejaVu Sans Condensed"));
    QFont::insertSubstitution(QString::fromUtf8(Arial), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QString::fromUtf8(MsSansSerif), QStringLiteral("Liberation Sans"));
    app.setFont(makeFont({}));
}

QLabel *addLabel(QWidget *parent, const LabelLayout &layout)
{
    auto *label = new QLabel(QString::fromUtf8(layout.text), parent);
    label->setObjectName(QString::fromUtf8(layout.name));
    label->setGeometry(layout.rect);
    label->setFont(makeFont(layout.font));
    label->setAlignment(layout.alignment);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(layout.textColour));
    if (layout.background) {
        palette.setColor(QPalette::Window, QColor(*layout.background));
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    if (layout.border) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
    }
    return label;
}

FaceButton *addButton(QWidget *parent, const ButtonLayout &layout)
{
    auto *button = new FaceButton(QString::fromUtf8(layout.text), parent);
    button->setObjectName(QString::fromUtf8(layout.name));
    button->setGeometry(layout.rect);
    button->setFont(makeFont(layout.font));
    if (layout.face) {
        button->setFace(QColor(*layout.face));
    }
    return button;
}

PictureBox *addPictureBox(QWidget *parent, const char *name, const QRect &rect,
                          const QPixmap &picture)
{
    auto *box = new PictureBox(picture, parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(rect);
    return box;
}

QLabel *addPictureView(QWidget *parent, const char *name, const QRect &rect, const QPixmap &picture)
{
    auto *view = new QLabel(parent);
    view->setObjectName(QString::fromUtf8(name));
    view->setGeometry(rect);
    view->setScaledContents(true);
    view->setPixmap(picture);
    return view;
}

void setBackground(QWidget *window, QColor colour)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void setTitleBarButtons(QWidget *window, Qt::WindowFlags buttons)
{
    // Without CustomizeWindowHint Qt ignores the button hints and shows all three.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | buttons);
}

void fixClientSize(QWidget *window, QSize size, Qt::WindowFlags buttons)
{
    window->setFixedSize(size);
    // Qt keeps the maximise button on a fixed-size window unless told otherwise.
    setTitleBarButtons(window, buttons);
}

void centerOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void bringToFront(QWidget *window)
{
    // show() alone leaves a minimised window in the task bar.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zvonkopad
