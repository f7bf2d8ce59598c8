#pragma once
#include "calc/PipeDoc.h"
#include "settings/Settings.h"
#include "support/ScriptedMessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

// Each test gets its own settings file in a fresh folder and a fresh,
// initialised document.
class DocFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        CSettings::SetPath(dir.File("DRAVIK.INI"));
        doc = std::make_unique<CPipeDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override {
        doc.reset();
        CSettings::SetPath(CSettings::kFileName);
    }
    // A new document that reads the settings as they are now.
    void Restart() {
        doc.reset();
        doc = std::make_unique<CPipeDoc>();
        doc->OnNewDocument();
    }

    CTempDir dir;
    CScriptedMessageBox boxes;
    std::unique_ptr<CPipeDoc> doc;
};
