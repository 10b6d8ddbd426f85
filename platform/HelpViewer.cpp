#include "platform/HelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class HelpWindow : public QWidget
{
public:
    explicit HelpWindow(const QString &name)
    {
        setObjectName(QStringLiteral("HelpViewer"));
        setAttribute(Qt::WA_DeleteOnClose);
        setProperty("helpWindowName", name);
        browser = new QTextBrowser(this);
        browser->setOpenExternalLinks(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        resize(760, 560);
        QObject::connect(browser, &QTextBrowser::sourceChanged, this,
                         [this] { setWindowTitle(browser->documentTitle()); });
    }

    QTextBrowser *browser;
};

struct Windows
{
    QHash<int32_t, QPointer<HelpWindow>> byHandle;
    QHash<QString, int32_t> handleOfName;
    int32_t lastHandle = 0;
};

Windows &windows()
{
    static Windows w;
    return w;
}

} // namespace

namespace HelpViewer {

int32_t showTopic(const QString &htmlFile, const QString &windowName, int32_t contextId)
{
    Windows &w = windows();
    const QString name = windowName.isEmpty() ? QFileInfo(htmlFile).absoluteFilePath() : windowName;
    int32_t handle = w.handleOfName.value(name);
    HelpWindow *window = handle ? w.byHandle.value(handle).data() : nullptr;
    if (!window) {
        window = new HelpWindow(name);
        handle = ++w.lastHandle;
        w.byHandle.insert(handle, window);
        w.handleOfName.insert(name, handle);
    }
    // A modal dialog blocks every window but its own: help asked from one
    // joins it, so that it can be read, scrolled and closed meanwhile.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && window->parentWidget() != modal) {
        const bool visible = window->isVisible();
        window->setParent(modal, Qt::Window);
        window->setVisible(visible);
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(htmlFile).absoluteFilePath());
    if (contextId > 0)
        url.setFragment(QString::number(contextId));
    window->browser->setSource(url);
    if (contextId > 0)
        window->browser->scrollToAnchor(QString::number(contextId));
    window->show();
    window->raise();
    return handle;
}

void closeWindow(int32_t handle)
{
    if (HelpWindow *window = windows().byHandle.value(handle).data())
        window->close();
}

QUrl shownSource(int32_t handle)
{
    HelpWindow *window = windows().byHandle.value(handle).data();
    return window ? window->browser->source() : QUrl();
}

} // namespace HelpViewer
