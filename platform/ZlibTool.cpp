/*
 * Compresses and decompresses files with zlib, passing the output through a 64 KiB buffer into a
 * QSaveFile. Compression holds the whole input in memory and feeds it to zlib in slices, while
 * decompression reads its input piece by piece. The first failure sets both the result code and
 * the user's text, ends the loops, and still passes through the zlib clean-up. The commit comes
 * last, and only a run whose code is still Ok reaches it.
 */
#include "platform/ZlibTool.h"

#include <QFile>
#include <QSaveFile>
#include <zlib.h>

#include <algorithm>
#include <array>

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

QString ZlibTool::errorText(int code)
{
    // The user reads this text: the French of each outcome, not the system's
    // English detail.
    switch (code) {
    case Ok:
        return {};
    case InputUnreadable:
        return QStringLiteral("le fichier à lire est introuvable ou illisible");
    case OutputUnwritable:
        return QStringLiteral("le fichier à écrire ne peut pas être créé ou complété");
    case DataError:
        return QStringLiteral("les données compressées sont incomplètes ou abîmées");
    default:
        return QStringLiteral("la compression a échoué");
    }
}

int ZlibTool::fail(int code)
{
    // Storing the text and handing back the code together keeps the two in step; failures inside a
    // run should go through here.
    m_errorText = errorText(code);
    return code;
}

int ZlibTool::openFiles(QFile &input, QSaveFile &output)
{
    m_errorText.clear();
    // The input is opened first, so a missing one is reported as such before any output is
    // started.
    if (!input.open(QIODevice::ReadOnly))
        return fail(InputUnreadable);
    if (!output.open(QIODevice::WriteOnly))
        return fail(OutputUnwritable);
    return Ok;
}

int ZlibTool::writeOut(QSaveFile &output, const unsigned char *data, qint64 size)
{
    // A short write counts as a failure too, and a size of 0 succeeds without writing anything.
    if (output.write(reinterpret_cast<const char *>(data), size) != size)
        return fail(OutputUnwritable);
    return Ok;
}

int ZlibTool::commit(QSaveFile &output, int code)
{
    // A failed run leaves the output uncommitted: nothing is put in place.
    if (code != Ok)
        return code;
    // Until this call the data sits in a temporary file, which QSaveFile discards if it is
    // destroyed uncommitted.
    if (!output.commit())
        return fail(OutputUnwritable);
    return Ok;
}

int ZlibTool::Compress()
{
    QFile input(InputFile);
    m_errorText.clear();
    if (!input.open(QIODevice::ReadOnly))
        return fail(InputUnreadable);
    const QByteArray data = input.readAll();
    // readAll returns whatever it got even after an error, so only error() tells a truncated read
    // from an empty file.
    if (input.error() != QFileDevice::NoError)
        return fail(InputUnreadable);
    return Compress(data);
}

int ZlibTool::Compress(const QByteArray &data)
{
    m_errorText.clear();
    QSaveFile output(OutputFile);
    if (!output.open(QIODevice::WriteOnly))
        return fail(OutputUnwritable);

    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return fail(StreamError);
    std::array<unsigned char, kChunk> out{};
    int code = Ok;
    qint64 offset = 0;
    bool finished = false;
    while (!finished && code == Ok) {
        const qint64 chunk = std::min<qint64>(kChunk, data.size() - offset);
        // The last slice must carry Z_FINISH or the stream gets no end. For 150000 bytes the
        // slices are 65536, 65536 and 18928, the third one finishing. Empty data finishes on a
        // first slice of 0 bytes, which still produces a valid stream.
        const int flush = offset + chunk >= data.size() ? Z_FINISH : Z_NO_FLUSH;
        // deflate does not write through next_in.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + offset));
        stream.avail_in = static_cast<uInt>(chunk);
        offset += chunk;
        // A full output buffer may mean that zlib holds more, so deflate is called again until it
        // leaves room. Only then has it taken the whole slice, and next_in may move on.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            const int status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) {
                code = fail(StreamError);
                break;
            }
            code = writeOut(output, out.data(), static_cast<qint64>(out.size() - stream.avail_out));
            if (code != Ok)
                break;
            finished = status == Z_STREAM_END;
        } while (stream.avail_out == 0);
    }
    // Reached on success and failure alike, since the loops leave by break; a return inside them
    // would leak zlib's state.
    deflateEnd(&stream);
    return commit(output, code);
}

int ZlibTool::Decompress()
{
    QFile input(InputFile);
    QSaveFile output(OutputFile);
    if (const int code = openFiles(input, output); code != Ok)
        return code;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return fail(StreamError);
    std::array<unsigned char, kChunk> out{};
    int code = Ok;
    int status = Z_OK;
    while (code == Ok && status != Z_STREAM_END) {
        QByteArray in = input.read(kChunk);
        if (in.isEmpty()) {
            // The stream stopped before its end: a cut or damaged backup.
            code = input.error() != QFileDevice::NoError ? fail(InputUnreadable) : fail(DataError);
            break;
        }
        stream.next_in = reinterpret_cast<Bytef *>(in.data());
        stream.avail_in = static_cast<uInt>(in.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            // Z_BUF_ERROR is deliberately not among the errors below: when the output filled up
            // exactly as the input ran out, the extra call makes no progress, writes 0 bytes, and
            // the outer loop reads on.
            status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_NEED_DICT || status == Z_DATA_ERROR) {
                code = fail(DataError);
                break;
            }
            if (status == Z_MEM_ERROR || status == Z_STREAM_ERROR) {
                code = fail(StreamError);
                break;
            }
            code = writeOut(output, out.data(), static_cast<qint64>(out.size() - stream.avail_out));
            if (code != Ok)
                break;
        } while (stream.avail_out == 0 && status != Z_STREAM_END);
        // Bytes after the end of the stream mean this is not one of our backups.
        if (code == Ok && status == Z_STREAM_END && (stream.avail_in > 0 || !input.atEnd()))
            code = fail(DataError);
    }
    inflateEnd(&stream);
    return commit(output, code);
}
