// Background images: placement, decoding from the floor's bytes, frames, removal.

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (declared here: GCC ships no header for them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

#include "PlanRendererFixture.h"
#include "testsupport/HugeImage.h"

namespace qx::test {
namespace {

QByteArray ImageFile(QSize size, const char* format, QColor color = Qt::red) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST(PlaceNewBackgImage, ShrinksOnlyWhatIsLargerThanTheCanvasKeepingProportions) {
  const QSize canvas(3500, 2500);
  const QPointF centre(1750, 1250);
  const struct {
    QSize image;
    float width, height;
  } cases[] = {
      {{5000, 1000}, 3150, 630},   // wider than the canvas: 90 % of its width
      {{1000, 5000}, 450, 2250},   // higher than the canvas: 90 % of its height
      {{4000, 4000}, 2250, 2250},  // square: the height limits
      {{3600, 2400}, 3150, 2100},  // only slightly wider
      {{3000, 2000}, 3000, 2000},  // fits: unchanged
      {{3500, 2500}, 3500, 2500},  // exactly the canvas: unchanged
  };
  for (const auto& c : cases) {
    const TFloatRect r = PlaceNewBackgImage(c.image, centre, canvas);
    const auto what = ::testing::Message() << c.image.width() << " x " << c.image.height();
    EXPECT_FLOAT_EQ(r.Right - r.Left, c.width) << what;
    EXPECT_FLOAT_EQ(r.Bottom - r.Top, c.height) << what;
    EXPECT_FLOAT_EQ((r.Left + r.Right) / 2, 1750) << what;
    EXPECT_FLOAT_EQ((r.Top + r.Bottom) / 2, 1250) << what;
  }
}

class BackgroundTest : public PlanRenderTest {
 protected:
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
};

TEST_F(BackgroundTest, LoadedFileIsKeptByteForByteAndPlacedOnTheViewCentre) {
  fakes.view.scroll = QPoint(2000, 1000);  // the fake's visible centre
  const QByteArray bytes = ImageFile({5000, 1000}, "PNG");
  ASSERT_TRUE(doc.Background().LoadFromFile(WriteFile("plan.png", bytes)));
  const TFloor& floor = doc.GetActiveFloorObj();
  EXPECT_EQ(floor.SourceBackgImg(), bytes);
  EXPECT_EQ(floor.SourceBackgImgFileName, "plan.png");
  EXPECT_EQ(floor.Location, (TFloatRect{2000 - 1575, 1000 - 315, 2000 + 1575, 1000 + 315}));
  ASSERT_TRUE(doc.Background().Picture.has_value());
  EXPECT_EQ(doc.Background().Picture->Location, floor.Location);
  EXPECT_EQ(doc.Background().Picture->Image.size(), QSize(5000, 1000));
  EXPECT_TRUE(fakes.messages.shown.isEmpty());
}

TEST_F(BackgroundTest, FileThatIsNoPictureIsRefusedAndTheFloorStaysWithoutBackground) {
  for (const QByteArray& bytes :
       {QByteArray("this is no picture"), ImageFile({40, 30}, "PNG").left(60), QByteArray()}) {
    fakes.messages.shown.clear();
    EXPECT_FALSE(doc.Background().LoadFromFile(WriteFile("scan.png", bytes)));
    EXPECT_EQ(fakes.messages.shown.size(), 1);
    EXPECT_TRUE(fakes.messages.shown.value(0).contains("scan.png"))
        << fakes.messages.shown.value(0).toStdString();
    EXPECT_FALSE(doc.GetActiveFloorObj().IsBackgImgExists());
    EXPECT_TRUE(doc.GetActiveFloorObj().SourceBackgImgFileName.isEmpty());
    EXPECT_FALSE(doc.Background().Picture.has_value());
  }
  fakes.messages.shown.clear();
  EXPECT_FALSE(doc.Background().LoadFromFile(dir.filePath("missing.png")));
  EXPECT_EQ(fakes.messages.shown.size(), 1);
}

TEST_F(BackgroundTest, FileWithoutExtensionGetsTheExtensionOfItsFormat) {
  ASSERT_TRUE(doc.Background().LoadFromFile(WriteFile("scan", ImageFile({40, 30}, "BMP"))));
  EXPECT_EQ(doc.GetActiveFloorObj().SourceBackgImgFileName, "scan.bmp");
  EXPECT_TRUE(doc.GetActiveFloorObj().IsBackgImgExists());
}

TEST_F(BackgroundTest, EachFormatIsDecodedFromTheFloorsBytesWhateverTheStoredName) {
  const struct {
    const char* format;
    const char* storedName;
  } cases[] = {{"PNG", "a.png"}, {"BMP", "b.bmp"}, {"JPEG", "c.jpg"}, {"PNG", "../../etc/passwd.jpg"}};
  for (const auto& c : cases) {
    TFloor& floor = doc.GetActiveFloorObj();
    floor.SetSourceBackgImg(ImageFile({64, 48}, c.format, Qt::blue));
    floor.SourceBackgImgFileName = c.storedName;
    floor.Location = {10, 20, 138, 116};
    EXPECT_TRUE(doc.Background().LoadActiveFloor()) << c.format;
    ASSERT_TRUE(doc.Background().Picture.has_value()) << c.format;
    EXPECT_EQ(doc.Background().Picture->Image.size(), QSize(64, 48)) << c.format;
    EXPECT_EQ(doc.Background().Picture->Location, floor.Location) << c.format;
  }
  EXPECT_TRUE(fakes.messages.shown.isEmpty());
}

TEST_F(BackgroundTest, CorruptStoredImageIsReportedAndItsBytesAreKept) {
  TFloor& floor = doc.GetActiveFloorObj();
  const QByteArray damaged = ImageFile({64, 48}, "PNG").left(40);
  floor.SetSourceBackgImg(damaged);
  floor.SourceBackgImgFileName = "scan.png";
  EXPECT_FALSE(doc.Background().LoadActiveFloor());
  EXPECT_FALSE(doc.Background().Picture.has_value());
  EXPECT_EQ(floor.SourceBackgImg(), damaged) << "the project would lose the image on saving";
  ASSERT_EQ(fakes.messages.shown.size(), 1);
  EXPECT_TRUE(fakes.messages.shown[0].contains("scan.png")) << fakes.messages.shown[0].toStdString();
}

// A PNG with a text chunk put in before its end: `stated` is what the chunk's length field says,
// `data` what follows it (with no CRC when the file is cut there).
QByteArray PngWithTextChunk(quint32 stated, const QByteArray& data, bool cut) {
  const QByteArray png = ImageFile({16, 12}, "PNG");
  const qsizetype iend = png.size() - 12;
  QByteArray chunk(4, '\0');
  qToBigEndian(stated, chunk.data());
  chunk += "tEXt" + data;
  if (cut) return png.left(iend) + chunk;
  return png.left(iend) + chunk + QByteArray(4, '\0') + png.mid(iend);
}

#if defined(__SANITIZE_ADDRESS__)
// The largest block asked of the allocator since the last reset, seen through the sanitizer's
// allocation hook: what a decoder would have allocated for a chunk's stated length.
std::atomic<std::size_t> gLargestAllocation{0};
void NoteAllocation(const volatile void*, std::size_t size) {
  std::size_t largest = gLargestAllocation.load();
  while (size > largest && !gLargestAllocation.compare_exchange_weak(largest, size)) {
  }
}
void NoteFree(const volatile void*) {}
#endif

TEST(DecodeBackgImage, APngChunkStatingMoreThanTheFileHoldsIsRefusedBeforeDecoding) {
#if defined(__SANITIZE_ADDRESS__)
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
  ASSERT_TRUE(hooked);
#endif
  const QByteArray text("Comment\0scan", 12);
  const struct {
    const char* what;
    QByteArray bytes;
    bool decodes;
  } cases[] = {
      {"a plain PNG", ImageFile({16, 12}, "PNG"), true},
      {"a text chunk of its stated length", PngWithTextChunk(12, text, false), true},
      // A 6 KB project whose picture stated this made the image library ask for 1.2 GB.
      {"a text chunk stating 1,196,503,589 bytes", PngWithTextChunk(1196503589u, text, true), false},
      {"a text chunk stating one byte more than is left", PngWithTextChunk(13, text, true), false},
      {"a text chunk stating the largest length", PngWithTextChunk(0xFFFFFFFFu, text, true), false},
  };
  for (const auto& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    gLargestAllocation = 0;
#endif
    EXPECT_EQ(!DecodeBackgImage(c.bytes).isNull(), c.decodes) << c.what;
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(gLargestAllocation.load(), std::size_t(16) << 20)
        << c.what << ": the decoder asked for that much";
#endif
  }
}

// Chunks that are all right, but pixels that would take more memory than a picture may.
TEST(DecodeBackgImage, APictureWhosePixelsWouldNeedMoreThanTheLimitIsRefusedBeforeAllocating) {
#if defined(__SANITIZE_ADDRESS__)
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
  ASSERT_TRUE(hooked);
#endif
  const struct {
    const char* what;
    QByteArray bytes;
    bool decodes;
  } cases[] = {
      {"16 x 1 pixels: all of them there", PngStatingSize(16, 1), true},
      {"60,000 x 60,000 pixels (14 GB)", PngStatingSize(60000, 60000), false},
      // 4 bytes a pixel: one row more than 256 MiB holds.
      {"8,192 x 8,193 pixels", PngStatingSize(8192, 8193), false},
      {"1 x 2^31 - 1 pixels", PngStatingSize(1, 0x7FFFFFFFu), false},
  };
  for (const auto& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    gLargestAllocation = 0;
#endif
    const QImage image = DecodeBackgImage(c.bytes);
    EXPECT_EQ(!image.isNull(), c.decodes) << c.what;
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(gLargestAllocation.load(), std::size_t(16) << 20)
        << c.what << ": the decoder asked for that much";
#endif
  }
}

TEST_F(BackgroundTest, PictureIsBuiltOnlyForTheActiveFloor) {
  doc.addFloor();
  doc.addFloor();
  TFloor& floor1 = *doc.FloorList()[1];
  floor1.SetSourceBackgImg(ImageFile({64, 48}, "PNG"));
  floor1.SourceBackgImgFileName = "first.png";
  floor1.Location = {100, 100, 228, 196};
  doc.SetActiveFloor(1);
  ASSERT_TRUE(doc.Background().Picture.has_value());
  EXPECT_EQ(doc.Background().Picture->Location, floor1.Location);
  EXPECT_EQ(doc.Background().Frames.size(), 3u);
  doc.SetActiveFloor(2);
  EXPECT_FALSE(doc.Background().Picture.has_value()) << "floor 1's picture shown on floor 2";
  doc.SetActiveFloor(1);
  EXPECT_TRUE(doc.Background().Picture.has_value());
  doc.delFloor(2);
  EXPECT_EQ(doc.Background().Frames.size(), 2u) << "one frame per floor";
}

TEST_F(BackgroundTest, MovedPictureIsStoredInTheFloorWhenPlacingEnds) {
  doc.startEditRBLayer();
  EXPECT_EQ(doc.state(), stDraw) << "placing started without a picture";
  ASSERT_TRUE(doc.Background().LoadFromFile(WriteFile("plan.png", ImageFile({100, 50}, "PNG"))));
  doc.startEditRBLayer();
  EXPECT_EQ(doc.state(), stBkg);
  ASSERT_TRUE(doc.Background().Frames[0].Visible);
  EXPECT_TRUE(doc.Background().Frames[0].AcceptsMouse);
  // The view moves the picture with its frame while the user drags.
  const TFloatRect moved{300, 400, 500, 500};
  doc.Background().Frames[0].Location = moved;
  doc.Background().Picture->Location = moved;
  EXPECT_NE(doc.GetActiveFloorObj().Location, moved);
  doc.endEditBackgImg();
  EXPECT_EQ(doc.GetActiveFloorObj().Location, moved);
  EXPECT_EQ(doc.state(), stDraw);
  EXPECT_FALSE(doc.Background().Frames[0].Visible);
  EXPECT_FALSE(doc.Background().Frames[0].AcceptsMouse);
}

TEST_F(BackgroundTest, DeletingTheBackgroundClearsTheFloorAndMarksThePlanModified) {
  ASSERT_TRUE(doc.Background().LoadFromFile(WriteFile("plan.png", ImageFile({100, 50}, "PNG"))));
  doc.SetNeedSave(false);
  doc.DelBackgImg();
  EXPECT_TRUE(doc.GetActiveFloorObj().SourceBackgImg().isEmpty());
  EXPECT_TRUE(doc.GetActiveFloorObj().SourceBackgImgFileName.isEmpty());
  EXPECT_FALSE(doc.Background().Picture.has_value());
  EXPECT_TRUE(doc.NeedSave());
}

}  // namespace
}  // namespace qx::test
