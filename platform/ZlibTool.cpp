#include "platform/ZlibTool.h"

#include <QFile>
#include <QSaveFile>
#include <zlib.h>

#include <array>

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

int ZlibTool::fail(int code)
{
    // The user reads this text: the French of each outcome, not the system's
    // English detail.
    switch (code) {
    case InputUnreadable:
        m_errorText = QStringLiteral("le fichier à lire est introuvable ou illisible");
        break;
    case OutputUnwritable:
        m_errorText = QStringLiteral("le fichier à écrire ne peut pas être créé ou complété");
        break;
    case DataError:
        m_errorText = QStringLiteral("les données compressées sont incomplètes ou abîmées");
        break;
    default:
        m_errorText = QStringLiteral("la compression a échoué");
        break;
    }
    return code;
}

int ZlibTool::openFiles(QFile &input, QSaveFile &output)
{
    m_errorText.clear();
    if (!input.open(QIODevice::ReadOnly))
        return fail(InputUnreadable);
    if (!output.open(QIODevice::WriteOnly))
        return fail(OutputUnwritable);
    return Ok;
}

int ZlibTool::writeOut(QSaveFile &output, const unsigned char *data, qint64 size)
{
    if (output.write(reinterpret_cast<const char *>(data), size) != size)
        return fail(OutputUnwritable);
    return Ok;
}

int ZlibTool::commit(QSaveFile &output, int code)
{
    // A failed run leaves the output uncommitted: nothing is put in place.
    if (code != Ok)
        return code;
    if (!output.commit())
        return fail(OutputUnwritable);
    return Ok;
}

int ZlibTool::Compress()
{
    QFile input(InputFile);
    QSaveFile output(OutputFile);
    if (const int code = openFiles(input, output); code != Ok)
        return code;

    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return fail(StreamError);
    std::array<unsigned char, kChunk> out{};
    int code = Ok;
    bool finished = false;
    while (!finished && code == Ok) {
        QByteArray in = input.read(kChunk);
        if (in.isEmpty() && input.error() != QFileDevice::NoError) {
            code = fail(InputUnreadable);
            break;
        }
        const int flush = input.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(in.data());
        stream.avail_in = static_cast<uInt>(in.size());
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
            code = input.error() != QFileDevice::NoError ? fail(InputUnreadable)
                                                         : fail(DataError);
            break;
        }
        stream.next_in = reinterpret_cast<Bytef *>(in.data());
        stream.avail_in = static_cast<uInt>(in.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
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
