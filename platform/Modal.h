#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QDialog;
class QFileDialog;
class QWidget;

// Every modal prompt of the program goes through here: message boxes, input
// boxes, common dialogs and modal windows. In normal use they are shown and
// waited for; under test, each prompt takes the next queued answer instead,
// so no test ever blocks. A prompt with nothing queued is reported to the
// test as a failure and answered as cancelled.
namespace Modal {

// Answers of the original's MsgBox.
enum Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// MsgBox button and icon flags, as the original combined them.
enum Flags {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

// Shows a dialog modally and returns its result (QDialog::exec's value).
// Under test, runs the handler queued for the dialog's objectName: it may
// drive the dialog's controls and returns the result to give back; a plain
// queued number is returned as the result. shownText, when given, is what
// shownPrompts() records for the dialog instead of its name.
int exec(QDialog &dialog, const QString &shownText = {});

// The platform's own message box; the answer is one of Answer.
int msgBox(const QString &prompt, int flags = OkOnly, const QString &title = {});
// The platform's input box; cancelled gives an empty text.
QString inputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {});

// Common dialogs. A cancelled dialog raises VbError 32755.
QString openFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter);
QString saveFileName(QWidget *parent, const QString &title, const QString &file, const QString &filter);
QString folderName(QWidget *parent, const QString &title, const QString &folder);
// What the three above do to Qt's own file dialog, where the platform offers
// none of its own: a folder's type in the program's language, sizes and
// dates in the user's locale, columns as wide as their titles and contents,
// and the name taking the rest.
void prepareFileDialog(QFileDialog &dialog);
// A colour as the original's long (r + 256 g + 65536 b).
int32_t colourChoice(QWidget *parent, int32_t initial);

// --- Test side -------------------------------------------------------------

using DialogHandler = std::function<int(QDialog &)>;

// Enabled by the test main: prompts take queued answers and never block.
void setTestMode(bool on);
bool testMode();

// Prompts are answered in the order queued; each answer names the prompt it
// is meant for (a dialog's objectName, or "MsgBox", "InputBox", "OpenFile",
// "SaveFile", "Folder", "Colour"), and a mismatch is reported as a failure.
void queueAnswer(const QString &promptName, const QVariant &answer);
void queueHandler(const QString &dialogName, DialogHandler handler);
int pendingAnswers();
void clearAnswers();

// What the last prompts said (message boxes' texts, dialogs' names), newest last.
QStringList shownPrompts();
// The folder or file name the last file dialog started from.
QString lastFileDialogStart();

// How an unanswered or mismatched prompt is reported (the test main sets it).
void setFailureReporter(std::function<void(const QString &)> reporter);

} // namespace Modal
