/*
 * Puts message boxes, input boxes, file, folder and colour choosers and custom dialogs to the
 * user, or answers them from a script when test mode is on. Each asking function looks at the test
 * flag first: off, it runs a real Qt dialog; on, it takes the front entry of one shared queue, so
 * answers must be queued in the order the prompts will come. A prompt that finds no matching entry
 * is reported and then treated as cancelled. File, folder and colour choosers signal a cancel by
 * throwing VbErr::kCancel, while the other prompts return a value for it.
 */
#include "platform/Modal.h"

#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <deque>

namespace {

// One scripted reply. exec prefers the handler when there is one; the other prompts read only the
// answer, so a handler queued for them gives an invalid variant.
struct QueuedAnswer
{
    QString promptName;
    QVariant answer;
    Modal::DialogHandler handler;
};

struct ModalState
{
    bool testMode = false;
    std::deque<QueuedAnswer> queue;
    QStringList shown;
    // Written only in test mode, by the file and folder choosers; each one overwrites the value of
    // the one before.
    QString fileDialogStart;
    std::function<void(const QString &)> reportFailure;
};

// Built on first use and shared by the whole process, so answers left by one test are still there
// for the next until clearAnswers runs.
ModalState &state()
{
    static ModalState s;
    return s;
}

// Returns normally after reporting unless the reporter itself throws, so callers must still supply
// a fallback result.
void fail(const QString &what)
{
    if (state().reportFailure)
        state().reportFailure(what);
    else
        qWarning("%s", qPrintable(what));
}

// The next queued answer for this prompt, or nothing (reported) when the
// queue is empty or meant for another prompt.
std::optional<QueuedAnswer> takeAnswer(const QString &promptName, const QString &text)
{
    // Recorded before any check, so a prompt that fails is listed too.
    state().shown.append(text.isEmpty() ? promptName : text);
    auto &queue = state().queue;
    if (queue.empty()) {
        fail(QStringLiteral("Unexpected prompt %1: %2").arg(promptName, text));
        return std::nullopt;
    }
    // Moved out before the pop, which destroys the front element. A mismatched entry is consumed
    // as well: with A and B queued, a prompt C uses up A, and the next prompt meets B.
    QueuedAnswer next = std::move(queue.front());
    queue.pop_front();
    if (next.promptName != promptName) {
        fail(QStringLiteral("Prompt %1 (%2) got the answer queued for %3").arg(promptName, text, next.promptName));
        return std::nullopt;
    }
    return next;
}

// A missing answer and a queued empty text look the same here; both give an empty string.
QString answeredText(const QString &promptName, const QString &text)
{
    const auto answer = takeAnswer(promptName, text);
    return answer ? answer->answer.toString() : QString();
}

QString cancelledIfEmpty(const QString &chosen)
{
    if (chosen.isEmpty())
        throw VbError(VbErr::kCancel);
    return chosen;
}

struct ButtonSet
{
    QList<QPair<QMessageBox::StandardButton, int>> buttons;
};

// The low three bits choose the set, whatever icon or default bits come with them: 0x24 & 7 is 4.
// The order in each list matters, since showMessageBox picks the default button by position.
ButtonSet buttonsOf(int flags)
{
    using B = QMessageBox;
    switch (flags & 7) {
    case Modal::OkCancel:
        return {{{B::Ok, Modal::Ok}, {B::Cancel, Modal::Cancel}}};
    case Modal::AbortRetryIgnore:
        return {{{B::Abort, Modal::Abort}, {B::Retry, Modal::Retry}, {B::Ignore, Modal::Ignore}}};
    case Modal::YesNoCancel:
        return {{{B::Yes, Modal::Yes}, {B::No, Modal::No}, {B::Cancel, Modal::Cancel}}};
    case Modal::YesNo:
        return {{{B::Yes, Modal::Yes}, {B::No, Modal::No}}};
    case Modal::RetryCancel:
        return {{{B::Retry, Modal::Retry}, {B::Cancel, Modal::Cancel}}};
    default:
        return {{{B::Ok, Modal::Ok}}};
    }
}

QMessageBox::Icon iconOf(int flags)
{
    // Bits 4 to 6 hold the icon: 0x24 & 0x70 is 0x20, untouched by the button choice.
    switch (flags & 0x70) {
    case Modal::Critical:
        return QMessageBox::Critical;
    case Modal::Question:
        return QMessageBox::Question;
    case Modal::Exclamation:
        return QMessageBox::Warning;
    case Modal::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int showMessageBox(const QString &prompt, int flags, const QString &title)
{
    QMessageBox box(iconOf(flags), title, prompt);
    const ButtonSet set = buttonsOf(flags);
    for (const auto &[button, answer] : set.buttons)
        box.addButton(button);
    // With both flags set, the third button wins. An index past the set, such as 2 with two
    // buttons, sets no default and leaves the choice to Qt.
    const int defaultIndex = (flags & Modal::DefaultButton3) ? 2 : (flags & Modal::DefaultButton2) ? 1 : 0;
    if (defaultIndex < set.buttons.size())
        box.setDefaultButton(set.buttons.at(defaultIndex).first);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &[button, answer] : set.buttons)
        if (button == clicked)
            return answer;
    // Closed without a button: the original answered Cancel when there was one.
    return set.buttons.size() > 1 ? Modal::Cancel : Modal::Ok;
}

} // namespace

namespace Modal {

int exec(QDialog &dialog, const QString &shownText)
{
    if (!state().testMode)
        return dialog.exec();
    // The dialog's object name is the key, so it must equal the name given to queueAnswer or
    // queueHandler.
    const auto answer = takeAnswer(dialog.objectName(), shownText.isEmpty() ? dialog.objectName() : shownText);
    if (!answer)
        return QDialog::Rejected;
    // The handler gets the real dialog without its event loop running, can fill or inspect it, and
    // its return value stands for the dialog's result.
    if (answer->handler)
        return answer->handler(dialog);
    return answer->answer.toInt();
}

int msgBox(const QString &prompt, int flags, const QString &title)
{
    if (!state().testMode)
        return showMessageBox(prompt, flags, title);
    const auto answer = takeAnswer(QStringLiteral("MsgBox"), prompt);
    // Without an answer this gives Cancel even when the flags offer no such button.
    return answer ? answer->answer.toInt() : Cancel;
}

// Cancelling and confirming an empty field both come back as an empty string. In test mode the
// default text plays no part.
QString inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    if (state().testMode)
        return answeredText(QStringLiteral("InputBox"), prompt);
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

void prepareFileDialog(QFileDialog &dialog)
{
    // Qt's translation names a folder under its file dialog, not under the
    // icon provider that the dialog's list asks.
    class TypesTraduits : public QFileIconProvider
    {
    public:
        QString type(const QFileInfo &info) const override
        {
            // A root is left to Qt, which tells drives from plain folders.
            if (info.isDir() && !info.isRoot())
                return QCoreApplication::translate("QFileDialog", "Folder");
            return QFileIconProvider::type(info);
        }
    };
    // Qt writes a file's size and date as the system's locale does, which on
    // a system without one (C) is not the language the user chose.
    class TaillesEtDatesLocales : public QIdentityProxyModel
    {
    public:
        using QIdentityProxyModel::QIdentityProxyModel;
        QVariant data(const QModelIndex &index, int role) const override
        {
            const auto *fichiers = qobject_cast<const QFileSystemModel *>(sourceModel());
            const int colonne = index.column();
            // Columns 1 and 3 of QFileSystemModel are size and date. Other roles pass through
            // untouched, so icons and alignment stay as they were.
            if (role != Qt::DisplayRole || !fichiers || (colonne != 1 && colonne != 3))
                return QIdentityProxyModel::data(index, role);
            // The index belongs to this proxy; the file model understands only its own, hence the
            // mapping.
            const QFileInfo info = fichiers->fileInfo(mapToSource(index));
            if (colonne == 3)
                return UserLocale::get().toString(info.lastModified(), QLocale::ShortFormat);
            return info.isDir() ? QIdentityProxyModel::data(index, role)
                                : QVariant(UserLocale::get().formattedDataSize(info.size()));
        }
    };
    // The dialog does not take ownership of the provider, so one static object outlives every
    // dialog that uses it.
    static TypesTraduits types;
    dialog.setIconProvider(&types);
    // A proxy serves a single source model, so each dialog gets its own, freed with it as its
    // child.
    dialog.setProxyModel(new TaillesEtDatesLocales(&dialog));
    // The view may be absent, as when the platform draws its own dialog; the column layout is then
    // skipped.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *entetes = details->header();
        for (int colonne = 1; colonne < entetes->count(); ++colonne)
            entetes->setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
        // The name takes what the other columns leave, so the date is never
        // pushed out of sight.
        entetes->setStretchLastSection(false);
        entetes->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

namespace {

// Rejection and an empty selection both become an empty string, which the callers turn into the
// cancel error through cancelledIfEmpty.
QString choisit(QFileDialog &dialog)
{
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString openFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    if (state().testMode) {
        state().fileDialogStart = folder;
        return cancelledIfEmpty(answeredText(QStringLiteral("OpenFile"), title));
    }
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return cancelledIfEmpty(choisit(dialog));
}

QString saveFileName(QWidget *parent, const QString &title, const QString &file, const QString &filter)
{
    if (state().testMode) {
        state().fileDialogStart = file;
        return cancelledIfEmpty(answeredText(QStringLiteral("SaveFile"), title));
    }
    QFileDialog dialog(parent, title, file, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Overwriting is the caller's question to ask, as it was on the original.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return cancelledIfEmpty(choisit(dialog));
}

QString folderName(QWidget *parent, const QString &title, const QString &folder)
{
    if (state().testMode) {
        state().fileDialogStart = folder;
        return cancelledIfEmpty(answeredText(QStringLiteral("Folder"), title));
    }
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return cancelledIfEmpty(choisit(dialog));
}

int32_t colourChoice(QWidget *parent, int32_t initial)
{
    if (state().testMode) {
        const auto answer = takeAnswer(QStringLiteral("Colour"), QString());
        // An invalid variant is the way to script a cancel. Zero cannot serve for that, because it
        // is a valid colour value and is returned as such.
        if (!answer || !answer->answer.isValid())
            throw VbError(VbErr::kCancel);
        return answer->answer.toInt();
    }
    const QColor chosen = QColorDialog::getColor(VbColor::toQColor(initial), parent);
    if (!chosen.isValid())
        throw VbError(VbErr::kCancel);
    return VbColor::fromQColor(chosen);
}

// Switches the mode only; queued answers and recorded prompts stay.
void setTestMode(bool on)
{
    state().testMode = on;
}
bool testMode()
{
    return state().testMode;
}

void queueAnswer(const QString &promptName, const QVariant &answer)
{
    state().queue.push_back({promptName, answer, {}});
}

void queueHandler(const QString &dialogName, DialogHandler handler)
{
    state().queue.push_back({dialogName, {}, std::move(handler)});
}

// Anything above zero at the end of a test means that some expected prompt never came.
int pendingAnswers()
{
    return static_cast<int>(state().queue.size());
}

// The test flag and the failure reporter are kept, so a test can start afresh without setting them
// again.
void clearAnswers()
{
    state().queue.clear();
    state().shown.clear();
    state().fileDialogStart.clear();
}

QStringList shownPrompts()
{
    return state().shown;
}

QString lastFileDialogStart()
{
    return state().fileDialogStart;
}

// Passing an empty function brings back the qWarning output.
void setFailureReporter(std::function<void(const QString &)> reporter)
{
    state().reportFailure = std::move(reporter);
}

} // namespace Modal
