#include "platform/HelpViewer.h"

#include "platform/Ecran.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QScreen>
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

// The topic that the page's alias list gives for the id, empty when the list
// or the id is missing.
QString aliasOf(const QString &htmlFile, int32_t contextId)
{
    const QFileInfo page(htmlFile);
    QFile liste(page.absoluteDir().filePath(page.completeBaseName() + QStringLiteral(".alias")));
    if (!liste.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString cle = QString::number(contextId);
    while (!liste.atEnd()) {
        const QString ligne = QString::fromUtf8(liste.readLine()).trimmed();
        if (ligne.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal > 0 && ligne.left(egal).trimmed() == cle)
            return ligne.mid(egal + 1).trimmed();
    }
    return QString();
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
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && window->parentWidget() != modal) {
        const bool visible = window->isVisible();
        window->setParent(modal, Qt::Window);
        window->setVisible(visible);
    }
    const QUrl url = topicSource(htmlFile, contextId);
    window->browser->setSource(url);
    if (url.hasFragment())
        window->browser->scrollToAnchor(url.fragment());
    // It comes up over the dialog it joined, or in the middle of the screen;
    // whole on the screen even when that dialog lies low, and wherever it was
    // left when it shows again.
    if (!window->isVisible()) {
        QRect place(QPoint(), window->size());
        place.moveCenter(modal ? modal->frameGeometry().center() : window->screen()->availableGeometry().center());
        window->move(place.topLeft());
    }
    gardeSurEcran(*window);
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

QString shownTitle(int32_t handle)
{
    HelpWindow *window = windows().byHandle.value(handle).data();
    return window ? window->windowTitle() : QString();
}

QUrl topicSource(const QString &htmlFile, int32_t contextId)
{
    const QUrl page = QUrl::fromLocalFile(QFileInfo(htmlFile).absoluteFilePath());
    if (contextId <= 0)
        return page;
    const QString sujet = aliasOf(htmlFile, contextId);
    if (!sujet.isEmpty())
        return page.resolved(QUrl(sujet));
    QUrl ancre = page;
    ancre.setFragment(QString::number(contextId));
    return ancre;
}

} // namespace HelpViewer
