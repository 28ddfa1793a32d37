#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <utility>

namespace zvonkopad {

namespace {

// Qt 6.8 sends an announcement over AT-SPI as its Announcement signal, which
// Orca 45.2 and later speak as it comes. Qt 6.4 has no such call; there a
// screen reader is told through an empty notification that shows again with
// the sentence as its name, which Orca 43 speaks ("уведомление …"). The one
// place that tells the two apart is here.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void say(QWidget *window, const QString &sentence)
{
    QAccessibleAnnouncementEvent event(window, sentence);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

#else

// Empty and of no size: nothing is drawn, nothing takes a click.
class Notice : public QWidget
{
public:
    explicit Notice(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("notice"));
        setGeometry(0, 0, 0, 0);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
};

QAccessibleInterface *noticeInterface(const QString &, QObject *object)
{
    auto *notice = dynamic_cast<Notice *>(object);
    return notice ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

void say(QWidget *window, const QString &sentence)
{
    static const bool installed = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    (void)installed;
    // By name: a class without Q_OBJECT of its own would match any widget.
    auto *notice = dynamic_cast<Notice *>(
        window->findChild<QWidget *>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly));
    if (!notice) {
        notice = new Notice(window);
    }
    notice->hide();
    notice->setAccessibleName(sentence);
    notice->show();
}

#endif

// The sentences a window has to say once it is active, in order.
class Waiting : public QObject
{
    Q_OBJECT

public:
    explicit Waiting(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("waitingAnnouncements"));
        window->installEventFilter(this);
    }

    void add(const QString &sentence) { sentences_ << sentence; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowActivate) {
            const QStringList sentences = std::exchange(sentences_, {});
            for (const QString &sentence : sentences) {
                say(window_, sentence);
            }
        }
        return false;
    }

private:
    QWidget *window_;
    QStringList sentences_;
};

} // namespace

void announce(QWidget *window, const QString &sentence)
{
    if (!QAccessible::isActive()) {
        return;
    }
    window = window->window();
    if (window->isActiveWindow()) {
        say(window, sentence);
        return;
    }
    auto *waiting = window->findChild<Waiting *>(QString(), Qt::FindDirectChildrenOnly);
    if (!waiting) {
        waiting = new Waiting(window);
    }
    waiting->add(sentence);
}

} // namespace zvonkopad

#include "Announcer.moc"
