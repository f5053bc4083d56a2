// The picture loader: the visible top-left part of a JPEG, and the two kinds of failure.
#include "failure.h"
#include "picture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

using platform::loadPicture;

namespace {

// Left half red, right half blue, so that a crop shows which part was decoded.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

QString failureOf(const std::string& file)
{
    try {
        loadPicture(file, 248, 190);
    } catch (const platform::Failure& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

// A grey progressive JPEG of `scanCount` scans: the DC scan, then each AC coefficient first
// at half precision, then refined, as many as are asked for.
void writeProgressive(const char* fileName, int scanCount)
{
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 1; k <= 63 && int(scans.size()) < scanCount; ++k)
            scans.push_back({1, {0}, k, k, pass, 1 - pass});
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    std::FILE* file = std::fopen(fileName, "wb");
    jpeg_stdio_dest(&info, file);
    info.image_width = 64;
    info.image_height = 64;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    info.scan_info = scans.data();
    info.num_scans = int(scans.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            row[x] = JSAMPLE((x * y) & 0xFF);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

bool near(int value, int expected)
{
    return std::abs(value - expected) < 40;
}

} // namespace

class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void decodesWholeSmallPicture();
    void decodesOnlyTheVisibleCorner();
    void refusesFilesThatCannotBeOpened_data();
    void refusesFilesThatCannotBeOpened();
    void refusesFilesThatAreNoJpeg_data();
    void refusesFilesThatAreNoJpeg();
    void stopsPicturesOfTooManyScans();

private:
    std::unique_ptr<QTemporaryDir> directory_;
    QString previousDirectory_;
};

void TestPicture::init()
{
    directory_ = std::make_unique<QTemporaryDir>();
    previousDirectory_ = QDir::currentPath();
    QDir::setCurrent(directory_->path());
}

void TestPicture::cleanup()
{
    QDir::setCurrent(previousDirectory_);
    directory_.reset();
}

void TestPicture::decodesWholeSmallPicture()
{
    QVERIFY(halves(100, 60).save("Числа.jpg", "JPG", 95));
    const platform::Picture picture = loadPicture("Числа.jpg", 248, 190);
    QCOMPARE(picture.width, 100);
    QCOMPARE(picture.height, 60);
    QCOMPARE(picture.rgb.size(), std::size_t(100 * 60 * 3));
    const auto* leftPixel = &picture.rgb[(30 * 100 + 10) * 3];
    const auto* rightPixel = &picture.rgb[(30 * 100 + 90) * 3];
    QVERIFY(near(leftPixel[0], 255) && near(leftPixel[2], 0));
    QVERIFY(near(rightPixel[0], 0) && near(rightPixel[2], 255));
}

void TestPicture::decodesOnlyTheVisibleCorner()
{
    // The red half ends at 300, beyond the visible 248 columns: the crop is all red.
    QVERIFY(halves(600, 500).save("big.jpg", "JPG", 95));
    const platform::Picture picture = loadPicture("big.jpg", 248, 190);
    QCOMPARE(picture.width, 248);
    QCOMPARE(picture.height, 190);
    const auto* lastPixel = &picture.rgb[(189 * 248 + 247) * 3];
    QVERIFY(near(lastPixel[0], 255) && near(lastPixel[2], 0));
}

void TestPicture::refusesFilesThatCannotBeOpened_data()
{
    QTest::addColumn<bool>("asDirectory");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << false << "No such file or directory";
    QTest::newRow("a directory") << true << "Is a directory";
}

void TestPicture::refusesFilesThatCannotBeOpened()
{
    QFETCH(bool, asDirectory);
    QFETCH(QString, reason);
    if (asDirectory)
        QVERIFY(QDir().mkdir("Числа.jpg"));
    const QString fullPath = QDir::current().absoluteFilePath("Числа.jpg");
    QCOMPARE(failureOf("Числа.jpg"), "Cannot open file \"" + fullPath + "\". " + reason);
}

void TestPicture::refusesFilesThatAreNoJpeg_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is no picture");
    QImage png(10, 10, QImage::Format_RGB888);
    png.fill(Qt::green);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    QTest::newRow("png") << pngBytes;
}

void TestPicture::refusesFilesThatAreNoJpeg()
{
    QFETCH(QByteArray, content);
    QFile file("Числа.jpg");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(QRegularExpression("^JPEG error #\\d+$").match(failureOf("Числа.jpg")).hasMatch());
}

// A picture of a hundred and more scans would decode its area once per scan at start-up.
void TestPicture::stopsPicturesOfTooManyScans()
{
    writeProgressive("many.jpg", 127);
    QVERIFY(QRegularExpression("^JPEG error #\\d+$").match(failureOf("many.jpg")).hasMatch());
    writeProgressive("some.jpg", 100);
    QCOMPARE(loadPicture("some.jpg", 248, 190).width, 64);
}

QTEST_GUILESS_MAIN(TestPicture)
#include "test_picture.moc"
