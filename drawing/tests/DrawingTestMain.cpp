// The drawing tests draw texts and render PDF pages, which needs a GUI application object; the
// offscreen platform keeps them free of a display.

#include <gtest/gtest.h>

#include <QGuiApplication>

// Qt PDF keeps about a kilobyte of a document that fails to load (the damaged PDF's test);
// the leak checker is told so, and nothing else of the library is passed over.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n"
         "leak:QPdfDocumentPrivate::tryLoadDocument\n";
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
