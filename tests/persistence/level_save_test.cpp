/*
 * Exercises a level's progress on its way from a LevelSave to JSON text and back, together with
 * the scratch image kept in its own file. The tests build a small daily level, fill a LevelSave by
 * hand or from the level, write it through LevelSaveDocument and JSONUtils, and read it with
 * Json::Parse and LevelSaveDocument::Read. Numbers are read leniently, while a wrong container
 * type makes the read throw. Image tests depend on the fixture's temporary data folder, where the
 * texture path points.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_save.h"
#include "persistence/json_utils.h"
#include "persistence/level_save_document.h"
#include "persistence_test_env.h"
#include "platform/render/render_texture.h"
#include "platform/services/culture.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/text.h"

namespace pw {
namespace {

// Each test gets a fresh data folder from the base fixture, so no scratch image is present until a
// test writes one.
class LevelSaveTest : public PersistenceTest {
protected:
    // A daily level (fill length 0.7) with three stars and the given words,
    // each word's letters followed by two fillers.
    std::shared_ptr<Level> MakeLevel(std::initializer_list<const char*> words,
                                     std::string id = "20191225") {
        GameSettings settings;
        settings.DailyPuzzleLevelStarPositions = {0.2f, 0.5f, 0.8f};
        auto level = Level::NewDailyPuzzleLevel(std::move(id));
        LevelData data;
        for (const char* word : words) {
            data.Items.push_back({ToU32(word), ToU32(std::string(word) + "XQ")});
        }
        level->Initialize(settings, std::move(data), Culture::Invariant());
        return level;
    }

    // Leaves out the date and the extra quote escapes, so the result is plain JSON that
    // Json::Parse can take back.
    static std::string Write(const LevelSave& save) {
        return JSONUtils::ConvertToJsonString(LevelSaveDocument::Write(save, false), false);
    }
};

TEST_F(LevelSaveTest, FreshSaveHasOneEmptyRecordPerWordAllStarsAndTheFloor) {
    auto level = MakeLevel({"RED", "CAR"});
    LevelSave save(*level);
    // Equal lengths sort alphabetically, so CAR is word 0.
    EXPECT_EQ(Write(save),
              R"({"wordsaves":[{"word":"CAR","wordindex":0,"revealedKeyboardLetters":[]},)"
              R"({"word":"RED","wordindex":1,"revealedKeyboardLetters":[]}],)"
              R"("scratchminfill":"0.3","remainingstars":3})");
}

TEST_F(LevelSaveTest, DocumentMatchesTheReferenceLayoutByteForByte) {
    auto level = MakeLevel({"RED", "CAR"});
    LevelSave save(*level);
    // The records are put in the opposite order to the level's own, where CAR is word 0, so the
    // text shows that the writer follows WordSaves rather than the level's words.
    save.WordSaves = {{0, "RED", {{4, 1}}}, {1, "CAR", {}}};
    save.ScratchMinFill = 0.3f;
    save.RemainingStars = 3;
    EXPECT_EQ(Write(save),
              R"({"wordsaves":[{"word":"RED","wordindex":0,"revealedKeyboardLetters":)"
              R"([{"index":4,"putindex":1}]},{"word":"CAR","wordindex":1,)"
              R"("revealedKeyboardLetters":[]}],"scratchminfill":"0.3","remainingstars":3})");
    // A daily puzzle's document also carries the date it was made for.
    std::string plain = Write(save);
    // Dropping the last character removes the closing brace; the date member is then appended with
    // a new brace, which pins it as the last member.
    EXPECT_EQ(JSONUtils::ConvertToJsonString(LevelSaveDocument::Write(save, true), false),
              plain.substr(0, plain.size() - 1) + R"(,"date":")" +
                  level->Date->ToString("yyyyMMdd") + R"("})");
}

TEST_F(LevelSaveTest, WordsWithQuotesAndBackslashesRoundTrip) {
    auto level = MakeLevel({"CAT"});
    LevelSave save(*level);
    const std::string odd = "SAY \"HI\" C:\\ \t END";
    save.WordSaves = {{0, odd, {{1, -1}}}};
    std::string text = Write(save);
    std::unique_ptr<LevelSave> readRead = LevelSaveDocument::Read(*level, Json::Parse(text));
    LevelSave& read = *readRead;
    ASSERT_EQ(read.WordSaves.size(), 1u);
    EXPECT_EQ(read.WordSaves[0].Word, odd);
    EXPECT_EQ(read.WordSaves[0].RevealedKeyboardLetters[0].PutIndex, -1);
}

struct ReadCase {
    const char* name;
    const char* document;
    // Number of word records expected after reading, not the number of words in the level.
    int words;
    float scratchMinFill;
    int remainingStars;
};

class LevelSaveReadTest : public LevelSaveTest, public ::testing::WithParamInterface<ReadCase> {};

// The level has the word CAT, yet a document without wordsaves reads as zero records: Read takes
// the records from the document and does not fill gaps from the level.
TEST_P(LevelSaveReadTest, ReadsNumbersFromAnyTextAndAbsentMembersAsNeutral) {
    auto level = MakeLevel({"CAT"});
    std::unique_ptr<LevelSave> saveRead =
        LevelSaveDocument::Read(*level, Json::Parse(GetParam().document));
    LevelSave& save = *saveRead;
    EXPECT_EQ(static_cast<int>(save.WordSaves.size()), GetParam().words);
    EXPECT_FLOAT_EQ(save.ScratchMinFill, GetParam().scratchMinFill);
    EXPECT_EQ(save.RemainingStars, GetParam().remainingStars);
    // Nothing wrote a texture file in this test's folder, so no image can be loaded.
    EXPECT_FALSE(save.LoadedTexture.has_value());
}

// Numbers given as text may be padded, signed or in exponent form, and integers lose their
// fraction: "-2.9" gives -2 stars, " 1e-1 " gives 0.1, and "abc" falls to 0.
INSTANTIATE_TEST_SUITE_P(
    Documents, LevelSaveReadTest,
    ::testing::Values(
        ReadCase{"StarsAsString", R"({"remainingstars":"2"})", 0, 0.0f, 2},
        ReadCase{"Empty", "{}", 0, 0.0f, 0},
        ReadCase{"FloorAsNumber", R"({"scratchminfill":0.25,"remainingstars":1})", 0, 0.25f, 1},
        ReadCase{"PaddedExponentText", R"({"scratchminfill":" 1e-1 "})", 0, 0.1f, 0},
        ReadCase{"UnparsableText", R"({"scratchminfill":"abc","remainingstars":"x"})", 0, 0.0f, 0},
        ReadCase{"TruncatedTowardZero", R"({"remainingstars":"-2.9","scratchminfill":"+0.5"})", 0,
                 0.5f, -2},
        ReadCase{"WordWithoutMembers", R"({"wordsaves":[{}]})", 1, 0.0f, 0},
        ReadCase{"UnknownMembersIgnored", R"({"extra":[1,2],"wordsaves":[],"remainingstars":3})", 0,
                 0.0f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSaveTest, WordRecordReadsIndexLettersAndAbsentWordText) {
    auto level = MakeLevel({"CAT"});
    // The index "1.9" is cut to 1, the stored -1 is kept, and the empty letter record still counts
    // as an entry, with 0 for its putindex.
    std::unique_ptr<LevelSave> saveRead = LevelSaveDocument::Read(
        *level, Json::Parse(R"({"wordsaves":[{"wordindex":"1.9","revealedKeyboardLetters":)"
                            R"([{"index":"3","putindex":-1},{}]}]})"));
    LevelSave& save = *saveRead;
    ASSERT_EQ(save.WordSaves.size(), 1u);
    EXPECT_EQ(save.WordSaves[0].Word, "");
    EXPECT_EQ(save.WordSaves[0].WordIndex, 1);
    ASSERT_EQ(save.WordSaves[0].RevealedKeyboardLetters.size(), 2u);
    EXPECT_EQ(save.WordSaves[0].RevealedKeyboardLetters[0].Index, 3);
    EXPECT_EQ(save.WordSaves[0].RevealedKeyboardLetters[0].PutIndex, -1);
    EXPECT_EQ(save.WordSaves[0].RevealedKeyboardLetters[1].PutIndex, 0);
}

// One wrong container rejects the document as a whole: an object where a list belongs, a number
// where a record belongs, or a top level that is not an object.
TEST_F(LevelSaveTest, WrongContainerTypesFailTheWholeLoad) {
    auto level = MakeLevel({"CAT"});
    const char* documents[] = {
        R"({"wordsaves":{}})",
        R"({"wordsaves":"CAT"})",
        R"({"wordsaves":[{"word":"CAT","revealedKeyboardLetters":{}}]})",
        R"({"wordsaves":[5]})",
        R"({"wordsaves":[{"revealedKeyboardLetters":[7]}]})",
        R"([{"wordsaves":[]}])",
        "3",
    };
    for (const char* document : documents) {
        EXPECT_THROW(LevelSaveDocument::Read(*level, Json::Parse(document)), std::exception)
            << document;
    }
}

TEST_F(LevelSaveTest, TexturePathIsSharedByLanguagesAndDocumentPathIsNot) {
    // The id is text, so its leading zero stays in both file names.
    auto level = MakeLevel({"CAT"}, "0101");
    LevelSave save(*level);
    EXPECT_EQ(save.TextureSavePath(), DataDir.File("texture-0101.sav"));
    EXPECT_EQ(level->SavePath("en"), DataDir.File("en-level-0101.sav"));
}

TEST_F(LevelSaveTest, ScratchImageIsWrittenOnlyFromALiveLayerAndReadBackWithTheSave) {
    auto level = MakeLevel({"CAT"});
    LevelSave save(*level);
    LevelSaveDocument::SaveScratchTexture(save);
    EXPECT_FALSE(FileUtils::Exists(save.TextureSavePath()));

    // An older image stays when the level was not shown this run.
    FileUtils::WriteFileAtomically(save.TextureSavePath(), std::string_view("old"));
    LevelSaveDocument::SaveScratchTexture(save);
    EXPECT_EQ(FileUtils::ReadAllText(save.TextureSavePath()), "old");

    // Nor when the live layer was released already.
    save.RenderTexture = std::make_shared<RenderTexture>();
    LevelSaveDocument::SaveScratchTexture(save);
    EXPECT_EQ(FileUtils::ReadAllText(save.TextureSavePath()), "old");

    save.RenderTexture = std::make_shared<RenderTexture>(8, 4);
    save.RenderTexture->Clear(Pixel{255, 255, 255, 255});
    LevelSaveDocument::SaveScratchTexture(save);

    // The JSON carries no pixels; Read finds the image through the level's texture path, so it
    // must be saved before this line.
    std::unique_ptr<LevelSave> readRead = LevelSaveDocument::Read(*level, Json::Parse(Write(save)));
    LevelSave& read = *readRead;
    ASSERT_TRUE(read.LoadedTexture.has_value());
    EXPECT_EQ(*read.LoadedTexture, save.RenderTexture->ReadPixels());
}

TEST_F(LevelSaveTest, UndecodableScratchImageLoadsAsWhateverTheDecoderLeaves) {
    auto level = MakeLevel({"CAT"});
    LevelSave save(*level);
    FileUtils::WriteFileAtomically(save.TextureSavePath(), std::string_view("\x89PNG garbage"));
    std::unique_ptr<LevelSave> readRead = LevelSaveDocument::Read(*level, Json::Parse("{}"));
    LevelSave& read = *readRead;
    // A file that exists is enough for LoadedTexture to be set; the test pins that and that Read
    // does not throw, not which pixels result.
    EXPECT_TRUE(read.LoadedTexture.has_value());
}

}  // namespace
}  // namespace pw
