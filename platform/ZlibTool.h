#pragma once

#include <QString>

class QByteArray;
class QFile;
class QSaveFile;

// The file compression tool of the main window: compresses one file into
// another as a zlib stream and decompresses it back. Every call answers 0 on
// success and one of the codes below otherwise; the output file is written
// whole and then put in place, so a failure never leaves a partial output
// and never touches an earlier file of that name.
class ZlibTool
{
public:
    enum Result {
        Ok = 0,
        InputUnreadable = 1,  // the input file is missing or cannot be read
        OutputUnwritable = 2, // the output file cannot be created or completed
        DataError = 3,        // the input is not a complete zlib stream
        StreamError = 4,      // zlib itself failed (memory, internal state)
    };

    QString InputFile;
    QString OutputFile;

    int Compress();
    // The same, from bytes already in memory instead of InputFile; safe on
    // any thread, each tool on its own.
    int Compress(const QByteArray &data);
    int Decompress();

    // Why the last call failed, for the user; empty after a success.
    QString ErrorText() const { return m_errorText; }
    // The text of a result.
    static QString errorText(int code);

private:
    int fail(int code);
    int openFiles(QFile &input, QSaveFile &output);
    int writeOut(QSaveFile &output, const unsigned char *data, qint64 size);
    int commit(QSaveFile &output, int code);
    QString m_errorText;
};
