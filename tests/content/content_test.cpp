// Checks the shipped content under assets/: every level is playable in every
// language, every picture and sound is there, and the data files hold real values.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = PW_TEST_ASSETS_DIR;
// Must stay below kAssets, since variables at namespace scope in one source file are initialised
// in the order of their definitions.
const fs::path kSources = kAssets.parent_path() / "src";
// The most tiles a word may come with. An answer of the greatest allowed length, 12 letters,
// therefore has one or two spare tiles, because at least one spare is required as well.
constexpr std::size_t kMaxTiles = 14;

// File names in audio/sfx without the .ogg ending. A new sound is checked only once its name is
// added here.
const std::vector<std::string> kSfxNames = {"CommonTap",        "Back",
                                            "LevelCompleted",   "PopupOpen",
                                            "PopupClose",       "CoinsObtained",
                                            "Shuffle",          "WrongWord",
                                            "ItemPurchased",    "FortuneWheelRewarded",
                                            "FortuneWheelSpin", "GameIntro",
                                            "GiftPop",          "ProgressGrows",
                                            "EnterLetter",      "RevealLetterHint",
                                            "RevealWordHint",   "RemoveLetterHint",
                                            "RemoveLetter",     "GoodWord",
                                            "Refill",           "CoinObtained",
                                            "Scratch",          "StarPop"};

// The values that BackgroundVfx of an album and DailyPuzzleBackgroundVfx may take. "None" is one
// of them, so a background without an effect still has to name it.
const std::set<std::string> kVfxNames = {
    "None",        "FloatingCircles", "Fog",           "Rain",          "Snow",
    "Sparkles",    "BlowingLeaves",   "SunRays",       "FallingLeaves", "FireFlies",
    "LightTunnel", "ShootingStars",   "FloatingHearts"};

// Binary mode keeps the bytes as they are, which the PNG decoding and the Ogg signature check
// depend on. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

json ReadJson(const fs::path& path) {
    // Empty text is not valid JSON, so a missing or empty file makes parse throw here and does not
    // pass for an empty document.
    return json::parse(ReadText(path));
}

std::vector<std::string> Split(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // getline yields no part for empty text and no empty part after a final delimiter: "a,b,"
    // gives two parts. An empty part in the middle is kept, so "a,,b" gives three.
    while (std::getline(in, part, delimiter))
        parts.push_back(part);
    return parts;
}

// Decodes UTF-8 into code points; the content is plain UTF-8 with no surrogates.
std::u32string ToU32(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The first byte tells how many continuation bytes follow: none below 0x80, one below
        // 0xE0, two below 0xF0, otherwise three.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // The mask drops the length bits of the first byte. For é, stored as C3 A9, extra is 1 and
        // the mask 0x1F, which leaves 0x03; shifting by six and adding 0x29 from the second byte
        // gives 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // The bound on the text size keeps a sequence cut off at the end from reading past the
        // string.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Case folding for the letters the content uses (Latin-1 and Latin Extended-A).
char32_t Fold(char32_t c) {
    // Small letters are mapped to their capitals, so a word and its tiles match whichever case
    // each is written in.
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 keeps its small letters 32 above the capitals, so é (0xE9) becomes É (0xC9). 0xF7 is
    // the division sign in the middle of that range and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The capital of this letter lies outside Latin-1; subtracting 32 would give 0xDF, which is ß.
    if (c == 0xFF) return 0x178;  // ÿ
    // Latin Extended-A pairs capital and small letters; the pairs change parity at ı and ŉ.
    bool evenCapital = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    // 0x138 and 0x149 belong to neither range and pass through unchanged, as they have no partner
    // next to them.
    bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // For example ą (0x105) is odd in an even-capital range and becomes Ą (0x104).
    if (evenCapital && c % 2 == 1) return c - 1;
    // For example ł (0x142) is even in an odd-capital range and becomes Ł (0x141).
    if (oddCapital && c % 2 == 0) return c - 1;
    return c;
}

bool IsSeparator(char32_t c) {
    // Spaces and hyphens are part of a written answer but need no tile, so the letter counts leave
    // them out.
    return c == U' ' || c == U'-';
}

std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    for (const auto& entry : fs::directory_iterator(kAssets / "i18n"))
        if (entry.is_directory()) codes.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order, and the list is later compared with a fixed,
    // sorted one.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The two term tables of one language. A term counts as present when either table has it, so
// callers need not know which file a term is kept in.
struct Terms {
    json Ui;
    json Levels;
    bool Has(const std::string& term) const { return Ui.contains(term) || Levels.contains(term); }
};

// Loads the languages, their terms, the content and the settings once for the whole suite and
// shares them between the tests through static pointers. The helpers build level keys and photo
// names from that data, so that the tests look content up by the same names.
class ContentTest : public ::testing::Test {
protected:
    // Runs once before the first test. A file that is missing or malformed makes the JSON parser
    // throw here, before a test has looked at the data.
    static void SetUpTestSuite() {
        _languages = new std::vector<std::string>(Languages());
        _terms = new std::map<std::string, Terms>();
        for (const auto& code : *_languages)
            (*_terms)[code] = Terms{ReadJson(kAssets / "i18n" / code / "ui.json"),
                                    ReadJson(kAssets / "i18n" / code / "levels.json")};
        _content = new json(ReadJson(kAssets / "data" / "content_data.json"));
        _settings = new json(ReadJson(kAssets / "data" / "game_settings.json"));
    }
    static void TearDownTestSuite() {
        delete _languages;
        delete _terms;
        delete _content;
        delete _settings;
    }

    // Level keys as the game forms them: "<album id lower>-<n>" and "daily-<MMdd>".
    static std::vector<std::string> LevelKeys() {
        std::vector<std::string> keys;
        for (const auto& album : (*_content)["Albums"]) {
            std::string id = album["Id"];
            // The parameter is an unsigned char because tolower is undefined for negative values,
            // which a plain char can hold.
            std::transform(id.begin(), id.end(), id.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // Levels count from 1, so an album with the id "Tutorial" and one level gives the
            // single key "tutorial-1".
            for (int n = 1; n <= album["LevelCount"].get<int>(); ++n)
                keys.push_back(id + "-" + std::to_string(n));
        }
        for (const auto& day : DailyIds())
            keys.push_back("daily-" + day);
        return keys;
    }

    static std::vector<std::string> DailyIds() {
        // February has 29 days, so the puzzle of a leap day is covered too and the list has 366
        // entries.
        static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        std::vector<std::string> ids;
        char buffer[16];
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= kDays[month - 1]; ++day) {
                // Both numbers are padded to two digits: 29 February becomes "0229".
                std::snprintf(buffer, sizeof buffer, "%02d%02d", month, day);
                ids.emplace_back(buffer);
            }
        return ids;
    }

    // Album photos keep the whole level key as their name, while daily photos drop the six
    // characters of "daily-": "daily-0229" becomes "Assets/Media/Images/Levels/0229.jpg".
    static std::vector<std::string> PhotoNames() {
        std::vector<std::string> names;
        for (const auto& key : LevelKeys())
            names.push_back("Assets/Media/Images/Levels/" +
                            (key.rfind("daily-", 0) == 0 ? key.substr(6) : key) + ".jpg");
        return names;
    }

    // These are null until SetUpTestSuite has run and dangle after TearDownTestSuite, so LevelKeys
    // and PhotoNames, which read the content, may be called only from within a test and not while
    // test parameters or globals are set up.
    static inline std::vector<std::string>* _languages = nullptr;
    static inline std::map<std::string, Terms>* _terms = nullptr;
    static inline json* _content = nullptr;
    static inline json* _settings = nullptr;
};

TEST_F(ContentTest, ShipsEightLanguages) {
    // The other tests take their languages from the folders under i18n, so a new folder is checked
    // by them at once and also has to be added to this list.
    EXPECT_EQ(*_languages,
              (std::vector<std::string>{"de", "en", "es", "fr", "it", "nl", "pl", "pt"}));
}

// The words and the letters of a level are two comma-separated lists that belong together by
// position: the first entry of one holds the tiles for the first entry of the other.
TEST_F(ContentTest, EveryLevelHasWordsAndFittingLettersInEveryLanguage) {
    auto keys = LevelKeys();
    ASSERT_EQ(DailyIds().size(), 366u);
    for (const auto& code : *_languages) {
        const auto& levels = (*_terms)[code].Levels;
        for (const auto& key : keys) {
            SCOPED_TRACE(code + " " + key);
            // These assertions come before the lookups below because operator[] on a const JSON
            // object has undefined behaviour for a missing key.
            ASSERT_TRUE(levels.contains("_words/" + key));
            ASSERT_TRUE(levels.contains("_letters/" + key));
            auto wordList = Split(levels["_words/" + key].get<std::string>(), ',');
            auto letterList = Split(levels["_letters/" + key].get<std::string>(), ',');
            ASSERT_FALSE(wordList.empty());
            ASSERT_EQ(wordList.size(), letterList.size());
            for (std::size_t i = 0; i < wordList.size(); ++i) {
                auto word = ToU32(wordList[i]);
                auto tiles = ToU32(letterList[i]);
                EXPECT_LE(tiles.size(), kMaxTiles) << wordList[i];
                // Counts up for each letter of the word and down for each tile, so a positive rest
                // is a letter without a tile. For "ANNA" with the tiles "NAXAN", A and N end at 0
                // and X at -1, which passes; X is the spare.
                std::map<char32_t, int> need;
                std::u32string plain;
                for (char32_t c : word)
                    if (!IsSeparator(c)) {
                        ++need[Fold(c)];
                        plain.push_back(Fold(c));
                    }
                // The length is counted in letters without spaces and hyphens: "ICE-CREAM" counts
                // as 8.
                EXPECT_GE(plain.size(), 3u) << wordList[i];
                EXPECT_LE(plain.size(), 12u) << wordList[i];
                for (char32_t c : tiles)
                    --need[Fold(c)];
                for (const auto& [letter, missing] : need)
                    EXPECT_LE(missing, 0) << wordList[i] << " lacks a letter";
                EXPECT_GT(tiles.size(), plain.size()) << wordList[i] << " has no spare tile";
                // The first tiles may not already read as the answer from left to right. The spare
                // tile required above guarantees that there are enough tiles for this comparison.
                EXPECT_NE(tiles.substr(0, plain.size()), plain)
                    << wordList[i] << " is spelled in order";
            }
        }
    }
}

TEST_F(ContentTest, OnePictureHasOneAnswerPerLanguageAndAlbumsDoNotRepeatAnswers) {
    for (const auto& code : *_languages) {
        const auto& levels = (*_terms)[code].Levels;
        for (const auto& album : (*_content)["Albums"]) {
            std::string id = album["Id"];
            std::transform(id.begin(), id.end(), id.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // A fresh set for each album and language: two albums may share an answer, but one
            // album may not use it twice. The level's whole word list is compared as one string.
            std::set<std::string> seen;
            for (int n = 1; n <= album["LevelCount"].get<int>(); ++n) {
                auto words = levels["_words/" + id + "-" + std::to_string(n)].get<std::string>();
                EXPECT_TRUE(seen.insert(words).second) << code << " " << id << " repeats " << words;
            }
        }
    }
}

std::size_t LetterCount(const std::string& word) {
    // Counting code points, not bytes, makes an accented letter count once although UTF-8 stores
    // it in two bytes.
    auto text = ToU32(word);
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
                                                  [](char32_t c) { return !IsSeparator(c); }));
}

TEST_F(ContentTest, AlbumsRunFromShortWordsToLongOnesAndOpenWithShortOnes) {
    const auto& albums = (*_content)["Albums"];
    ASSERT_GE(albums.size(), 2u);
    // Starts at 1 to leave out the tutorial album, which comes first and has a single level.
    for (std::size_t a = 1; a < albums.size(); ++a) {
        std::string id = albums[a]["Id"];
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        std::size_t previous = 0;
        for (int n = 1; n <= albums[a]["LevelCount"].get<int>(); ++n) {
            std::size_t longest = 0;
            for (const auto& code : *_languages) {
                auto word = (*_terms)[code].Levels["_words/" + id + "-" + std::to_string(n)];
                std::size_t letters = LetterCount(word.get<std::string>());
                // A picture has a different word in each language, so a level's length is that of
                // its longest word in any of them. Longest words of 4, 5, 5 and 7 letters pass; a
                // 4 after a 5 fails, even if a single language still grows.
                longest = std::max(longest, letters);
                // The first three levels of the first album after the tutorial must be short in
                // each language, not just on the whole.
                if (a == 1 && n <= 3) {
                    EXPECT_GE(letters, 3u) << code << " " << id << "-" << n;
                    EXPECT_LE(letters, 5u) << code << " " << id << "-" << n;
                }
            }
            EXPECT_GE(longest, previous) << id << "-" << n << " is shorter than the level before";
            previous = longest;
        }
    }
}

// The pipeline records which pictures each cover, backdrop and ad image shows.
TEST_F(ContentTest, ArtNeverShowsAnAnswerOfItsAlbum) {
    auto record = ReadJson(kAssets.parent_path() / "tools" / "content" / "artwork.json");
    const auto& albums = (*_content)["Albums"];
    // The two files are matched by position below, so the counts must agree before the loop
    // indexes both.
    ASSERT_EQ(record["Albums"].size(), albums.size());
    // The "Art" object maps an image file to the names of the pictures it shows. A file with no
    // pictures listed fails as well, since there would be nothing to compare with the answers.
    auto checkArt = [](const json& entry, const std::set<std::string>& answers,
                       const std::string& where) {
        for (const auto& [file, pictures] : entry["Art"].items()) {
            EXPECT_TRUE(fs::exists(kAssets / file)) << file;
            EXPECT_FALSE(pictures.empty()) << file;
            for (const auto& picture : pictures)
                EXPECT_FALSE(answers.contains(picture.get<std::string>()))
                    << file << " of " << where << " shows the answer " << picture;
        }
    };
    for (std::size_t i = 0; i < albums.size(); ++i) {
        const auto& entry = record["Albums"][i];
        std::string id = albums[i]["Id"];
        // Stops at the first album out of order, because all later comparisons would set one
        // album's art against another album's answers.
        ASSERT_EQ(entry["Id"], id);
        EXPECT_EQ(entry["Levels"].size(), albums[i]["LevelCount"].get<std::size_t>()) << id;
        // checkArt sees only what the record lists, so each sprite the game data uses must be in
        // the record or it would go unchecked.
        for (const char* sprite : {"BackgroundSprite", "BigCoverSprite", "SmallCoverSprite"})
            EXPECT_TRUE(entry["Art"].contains(albums[i][sprite].get<std::string>())) << id << " " << sprite;
        checkArt(entry, entry["Levels"].get<std::set<std::string>>(), id);
    }
    // The daily puzzle draws on every album, so its art avoids every level's picture.
    const auto& daily = record["Daily"];
    // This set must hold the pictures of all albums, which the loop below confirms; only then does
    // checking the daily art against it cover each level.
    std::set<std::string> every = daily["Levels"].get<std::set<std::string>>();
    for (const auto& entry : record["Albums"])
        for (const auto& picture : entry["Levels"])
            EXPECT_TRUE(every.contains(picture.get<std::string>())) << picture;
    EXPECT_TRUE(daily["Art"].contains((*_content)["DailyPuzzleBackgroundSprite"].get<std::string>()));
    checkArt(daily, every, "the daily puzzle");
    // House ads frame their picture in a square: album covers and the daily puzzle's ad art.
    for (const std::string& file : {std::string("images/ads/daily.png"),
                                   albums[1]["BigCoverSprite"].get<std::string>()}) {
        auto bytes = ReadText(kAssets / file);
        auto image = Image::DecodePng(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_FALSE(image.Empty()) << file;
        EXPECT_EQ(image.Width(), image.Height()) << file;
    }
}

// The tutorial's place matters beyond this test: other tests here start at index 1 to skip it.
TEST_F(ContentTest, TutorialAlbumComesFirstWithOneHighlightableWord) {
    const auto& albums = (*_content)["Albums"];
    ASSERT_GE(albums.size(), 2u);
    EXPECT_EQ(albums[0]["Id"], "Tutorial");
    EXPECT_TRUE(albums[0]["IsTutorialAlbum"].get<bool>());
    EXPECT_EQ(albums[0]["LevelCount"], 1);
    EXPECT_EQ(albums[0]["Price"], 0);
    for (const auto& code : *_languages) {
        const auto& levels = (*_terms)[code].Levels;
        auto word = ToU32(levels["_words/tutorial-1"].get<std::string>());
        auto tiles = ToU32(levels["_letters/tutorial-1"].get<std::string>());
        EXPECT_LE(word.size(), 6u) << code;
        // The lesson highlights the first tiles: they must be exactly the word's letters.
        auto head = tiles.substr(0, word.size());
        // Sorting both sides compares the letters without regard to order. "TCAX" for "CAT"
        // passes: its first three tiles sort to "ACT", as the word does. Nothing is folded here,
        // so word and tiles must use the same case.
        std::sort(head.begin(), head.end());
        std::sort(word.begin(), word.end());
        EXPECT_EQ(head, word) << code;
    }
}

TEST_F(ContentTest, AlbumCatalogueIsCompleteAndPricedInRisingSteps) {
    const auto& albums = (*_content)["Albums"];
    int levels = 0;
    int previousPrice = 0;
    // Six hex digits with an optional pair after them, so both "#1A2B3C" and "#1A2B3CFF" match,
    // but a short form such as "#FFF" does not.
    std::regex colour("^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$");
    for (std::size_t i = 1; i < albums.size(); ++i) {
        const auto& album = albums[i];
        SCOPED_TRACE(album["Id"].get<std::string>());
        int count = album["LevelCount"];
        EXPECT_GE(count, 10);
        EXPECT_LE(count, 30);
        levels += count;
        int price = album["Price"];
        // The first two albums after the tutorial are free. The previous price is then 0, so the
        // third must cost something and each later one more than the one before; equal prices
        // fail.
        if (i <= 2) {
            EXPECT_EQ(price, 0);
        } else {
            EXPECT_GT(price, previousPrice);
        }
        previousPrice = price;
        EXPECT_FALSE(album["IsTutorialAlbum"].get<bool>());
        EXPECT_TRUE(album["Released"].get<bool>());
        EXPECT_TRUE(kVfxNames.count(album["BackgroundVfx"].get<std::string>()));
        EXPECT_TRUE(std::regex_match(album["Gradient"]["Start"].get<std::string>(), colour));
        EXPECT_TRUE(std::regex_match(album["Gradient"]["End"].get<std::string>(), colour));
        for (const auto& c : album["BackgroundVFXColors"])
            EXPECT_TRUE(std::regex_match(c.get<std::string>(), colour));
        for (const char* field :
             {"SelectedGradient", "HintedGradient", "CommonGradient", "SolvedGradient"})
            EXPECT_TRUE(std::regex_match(
                album["BoardLetterTheme"][field]["Start"].get<std::string>(), colour));
        for (const char* sprite : {"BackgroundSprite", "BigCoverSprite", "SmallCoverSprite"}) {
            auto path = kAssets / album[sprite].get<std::string>();
            ASSERT_TRUE(fs::exists(path)) << path;
            // Existing is not enough: the file is decoded too, so a damaged picture or one in
            // another format is noticed.
            auto bytes = ReadText(path);
            auto image = Image::DecodePng(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
            EXPECT_FALSE(image.Empty());
        }
        // The badge term is read only when the album has a badge.
        if (album["HasBadge"].get<bool>()) {
            for (const auto& code : *_languages)
                EXPECT_TRUE((*_terms)[code].Has(album["BadgeTerm"])) << code;
        }
    }
    EXPECT_GE(albums.size() - 1, 18u);
    // The limits per album do not imply this total: 18 albums with the minimum of 10 levels would
    // give just 180.
    EXPECT_GE(levels, 350);
    EXPECT_TRUE(
        fs::exists(kAssets / (*_content)["DailyPuzzleBackgroundSprite"].get<std::string>()));
    EXPECT_TRUE(kVfxNames.count((*_content)["DailyPuzzleBackgroundVfx"].get<std::string>()));
}

TEST_F(ContentTest, AlbumNamesAndRewardLinesExistInEveryLanguage) {
    for (const auto& code : *_languages) {
        const auto& terms = (*_terms)[code];
        for (const auto& album : (*_content)["Albums"]) {
            std::string id = album["Id"];
            std::transform(id.begin(), id.end(), id.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // Each album, the tutorial included, needs a full name and a short one under its id in
            // lower case, such as "albums/tutorial" and "albums/tutorial-short".
            EXPECT_TRUE(terms.Has("albums/" + id)) << code << " " << id;
            EXPECT_TRUE(terms.Has("albums/" + id + "-short")) << code << " " << id;
        }
        for (const char* reward :
             {"coins", "revealletterhints", "removeletterhints", "revealwordhints"})
            EXPECT_TRUE(terms.Has(std::string("rewardjokes/") + reward)) << code;
    }
}

TEST_F(ContentTest, EveryInterfaceTermExistsInEveryLanguage) {
    const auto& english = (*_terms)["en"].Ui;
    for (const auto& code : *_languages) {
        const auto& ui = (*_terms)[code].Ui;
        for (const auto& [term, text] : english.items()) {
            EXPECT_TRUE(ui.contains(term)) << code << " lacks " << term;
            // The check for an empty text is guarded because the lookup on a const object requires
            // the key to exist; a missing term has already been reported above.
            if (ui.contains(term)) {
                EXPECT_FALSE(ui[term].get<std::string>().empty()) << code << " " << term;
            }
        }
        // Together with the loop, equal sizes mean equal sets of terms, so a term left over in a
        // translation after it was dropped from English fails here.
        EXPECT_EQ(ui.size(), english.size()) << code;
    }
}

// A count the English table writes with plural forms has, in every language,
// the form ICU's rules pick for each number the game can show.
TEST_F(ContentTest, EveryCountHasThePluralFormsOfEachLanguage) {
    const auto& english = (*_terms)["en"].Ui;
    for (const auto& code : *_languages) {
        // ICU functions return early when the status passed in already holds a failure, so each
        // language starts with a clean one.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(code.c_str()), status));
        ASSERT_TRUE(U_SUCCESS(status)) << code;
        for (const auto& [term, text] : english.items()) {
            if (text.get<std::string>().find(", plural,") == std::string::npos) continue;
            std::string translated = (*_terms)[code].Ui[term].get<std::string>();
            EXPECT_NE(translated.find(", plural,"), std::string::npos) << code << " " << term;
            // ICU's message format demands an "other" branch even where no whole number selects
            // it, as in Polish, so it is checked apart from the keywords collected below.
            EXPECT_NE(translated.find("other {"), std::string::npos) << code << " " << term;
            std::set<std::string> missing;
            // For Polish this collects "one" for 1, "few" for 2 and "many" for 5, so a translation
            // with only "one" and "other" is reported. The set names each missing form once,
            // however many numbers need it.
            for (int n = 0; n <= 1000; ++n) {
                std::string keyword;
                rules->select(static_cast<int32_t>(n)).toUTF8String(keyword);
                // The space or comma before the keyword keeps it from matching the end of a longer
                // word.
                if (translated.find(" " + keyword + " {") == std::string::npos &&
                    translated.find("," + keyword + " {") == std::string::npos)
                    missing.insert(keyword);
            }
            EXPECT_TRUE(missing.empty()) << code << " " << term << " lacks "
                                         << (missing.empty() ? "" : *missing.begin());
        }
    }
}

// The string literals of a C++ source, comments skipped.
std::vector<std::string> StringLiterals(const std::string& text) {
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            // Leaves i on the newline, and the loop's own increment then moves on to the next
            // line. A comment that runs to the end of the text ends the scan.
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            // find gave the position of the star; this steps onto the slash, so that the slash
            // cannot be taken for the start of another comment.
            ++i;
        } else if (text[i] == '\'') {
            // Character literals are skipped so that a quotation mark inside one does not open a
            // string. The character after a backslash is stepped over, since it may be a quote
            // that does not end the literal.
            for (++i; i < text.size() && text[i] != '\''; ++i)
                if (text[i] == '\\') ++i;
        } else if (text[i] == '"') {
            std::string literal;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // The backslash is dropped and the character after it kept, so an escaped quote
                // stays inside the literal and does not end it.
                if (text[i] == '\\') ++i;
                if (i < text.size()) literal.push_back(text[i]);
            }
            literals.push_back(literal);
        }
    }
    return literals;
}

// Collects the string literals in the sources that look like terms and looks each up in each
// language. A literal of that shape counts as a term whatever it is used for, so a folder path
// such as "audio/sfx" would have to exist as one.
TEST_F(ContentTest, EveryTermTheCodeNamesExists) {
    // A lower-case word, a slash and lower-case letters, digits or hyphens.
    std::regex termShape("^[a-z]+/[a-z0-9-]+$");
    std::set<std::string> used;
    // Where no src folder lies next to the assets, the set stays empty and there is nothing to
    // look up.
    if (fs::exists(kSources)) {
        for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // A prefix completed at run time, such as "albums/", does not match because the
            // pattern needs a character after the slash. Such terms are covered by the test of
            // album names and reward lines.
            for (const auto& literal : StringLiterals(ReadText(entry.path())))
                if (std::regex_match(literal, termShape)) used.insert(literal);
        }
    }
    for (const auto& code : *_languages)
        for (const auto& term : used)
            EXPECT_TRUE((*_terms)[code].Has(term)) << code << " lacks " << term;
}

TEST_F(ContentTest, EveryLevelPhotoIsInTheBundleAndDecodes) {
    int error = 0;
    auto path = (kAssets / "bundles" / "photos").string();
    // The deleter closes the archive on each way out of the test, also when an assertion returns
    // early. The file handles inside the loop are closed before it.
    std::unique_ptr<zip_t, decltype(&zip_close)> archive(zip_open(path.c_str(), ZIP_RDONLY, &error),
                                                         &zip_close);
    ASSERT_NE(archive, nullptr) << "zip error " << error;
    for (const auto& name : PhotoNames()) {
        SCOPED_TRACE(name);
        zip_stat_t stat;
        ASSERT_EQ(zip_stat(archive.get(), name.c_str(), 0, &stat), 0);
        // The buffer takes the uncompressed size from the archive's directory, so one read can
        // fetch the whole photo.
        std::vector<std::uint8_t> bytes(stat.size);
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen(archive.get(), name.c_str(), 0), &zip_fclose);
        ASSERT_NE(file, nullptr);
        // zip_fread returns the number of bytes read or -1, so this one comparison catches both a
        // short read and a failed one.
        ASSERT_EQ(zip_fread(file.get(), bytes.data(), bytes.size()),
                  static_cast<zip_int64_t>(bytes.size()));
        auto image = Image::DecodeJpeg(bytes);
        EXPECT_EQ(image.Width(), 512);
        EXPECT_EQ(image.Height(), 512);
    }
}

TEST_F(ContentTest, EverySoundHasAnAudioItemAndTheDefaultPlaylistHasMusic) {
    for (const auto& name : kSfxNames) {
        auto path = kAssets / "audio" / "sfx" / (name + ".ogg");
        ASSERT_TRUE(fs::exists(path)) << name;
        // An Ogg stream begins with these four bytes, so a file of another format that was merely
        // renamed fails.
        EXPECT_EQ(ReadText(path).substr(0, 4), "OggS") << name;
    }
    int loops = 0;
    // Adds 1 for each file with the .ogg ending; other files in the folder do not count as music.
    for (const auto& entry : fs::directory_iterator(kAssets / "audio" / "music" / "Default"))
        loops += entry.path().extension() == ".ogg";
    EXPECT_GE(loops, 1);
}

TEST_F(ContentTest, SettingsHoldRealValues) {
    const auto& s = *_settings;
    for (const char* list : {"CommonLevelStarPositions", "DailyPuzzleLevelStarPositions"}) {
        ASSERT_EQ(s[list].size(), 3u) << list;
        // The three positions must rise strictly and lie strictly between 0 and 1: 0.3, 0.6, 0.9
        // passes, while a repeated value or a last star at 1.0 fails.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GT(s[list][i].get<double>(), 0.0);
            EXPECT_LT(s[list][i].get<double>(), 1.0);
            if (i > 0) {
                EXPECT_GT(s[list][i].get<double>(), s[list][i - 1].get<double>());
            }
        }
    }
    std::set<std::string> hintTypes;
    for (const auto& hint : s["HintData"]) {
        std::string type = hint["HintType"];
        hintTypes.insert(type);
        // Shuffle is the one hint that may have a price of 0.
        if (type != "Shuffle") {
            EXPECT_GT(hint["Price"].get<int>(), 0) << type;
        }
        EXPECT_GE(hint["StartingAmount"].get<int>(), 0);
        EXPECT_GE(hint["ShowFromLevel"].get<int>(), 1);
        EXPECT_GE(hint["TutorialAtLevel"].get<int>(), 1);
        for (const auto& code : *_languages)
            EXPECT_TRUE((*_terms)[code].Has(hint["TutorialTipTerm"])) << code;
    }
    // Comparing whole sets catches a missing hint type as well as one with an unknown name.
    EXPECT_EQ(hintTypes,
              (std::set<std::string>{"RevealLetter", "RemoveLetter", "RevealWord", "Shuffle"}));
    // Without this, an empty list would pass, because the loop below would have nothing to check.
    ASSERT_FALSE(s["RewardStages"].empty());
    for (const auto& stage : s["RewardStages"]) {
        EXPECT_GT(stage["RequiredLevels"].get<int>(), 0);
        EXPECT_GT(stage["RewardAmount"].get<int>(), 0);
    }
    ASSERT_EQ(s["FortuneWheelRewards"].size(), 8u);
    std::set<std::string> rewardTypes = {"Coins", "RevealLetterHints", "RemoveLetterHints",
                                         "RevealWordHints"};
    for (const auto& reward : s["FortuneWheelRewards"]) {
        EXPECT_TRUE(rewardTypes.count(reward["Type"].get<std::string>()));
        EXPECT_GT(reward["Amount"].get<int>(), 0);
        // A reward with the probability 0 fails, so none of the eight can be listed without a
        // chance.
        EXPECT_GT(reward["Probability"].get<int>(), 0);
    }
    for (const char* platform : {"AndroidGraphicOptions", "IosGraphicOptions"})
        for (const char* set : {"VFXRequirements", "AnimationRequirements"}) {
            const auto& r = s[platform][set];
            // Only the type of the flags is checked; either value is allowed.
            for (const char* flag :
                 {"HasRAMRequirement", "HasOSVersionRequirement", "HasResolutionRequirement"})
                EXPECT_TRUE(r[flag].is_boolean()) << platform << " " << set << " " << flag;
            EXPECT_TRUE(r["MinResolution"]["Width"].is_number_integer());
        }
    for (const char* url : {"AndroidAppUrl", "IosAppUrl", "PrivacyPolicyUrl", "TermsOfUseUrl"})
        EXPECT_EQ(s[url].get<std::string>().rfind("https://", 0), 0u) << url;
    EXPECT_FALSE(s["ConsentServiceHost"].get<std::string>().empty());
    EXPECT_GT(s["StartingCoins"].get<int>(), 0);
    // This is 12 hours: 12 times 3600 seconds.
    EXPECT_EQ(s["FortuneWheelIntervalSeconds"], 43200);
}

TEST_F(ContentTest, ShopOffersAreWellFormed) {
    auto shop = ReadJson(kAssets / "data" / "shop_catalogue.json");
    ASSERT_GE(shop["Products"].size(), 3u);
    std::set<std::string> ids;
    for (const auto& offer : shop["Products"]) {
        // insert reports false for an id that is already in the set, so two offers with the same
        // id fail.
        EXPECT_TRUE(ids.insert(offer["Id"].get<std::string>()).second);
        EXPECT_TRUE(offer["Type"] == "Coins" || offer["Type"] == "Package");
        EXPECT_GE(offer["PriceInCoins"].get<int>(), 0);
        const auto& reward = offer["Reward"];
        // The three amounts are added up so that an offer may leave some of them at 0, for example
        // 500 coins and no hints, but not all three.
        EXPECT_GT(reward["Coins"].get<int>() + reward["RevealLetterHints"].get<int>() +
                      reward["RemoveLetterHints"].get<int>(),
                  0);
        // -1 is the one value below 1 that is accepted; 0 would make an offer that allows no
        // purchase.
        EXPECT_TRUE(offer["AllowedPurchases"].get<int>() == -1 ||
                    offer["AllowedPurchases"].get<int>() > 0);
        EXPECT_TRUE(fs::exists(kAssets / offer["Icon"].get<std::string>()));
        if (offer["HasBadge"].get<bool>()) {
            for (const auto& code : *_languages)
                EXPECT_TRUE((*_terms)[code].Has(offer["BadgeTerm"])) << code;
        }
    }
}

TEST_F(ContentTest, IconsFontAndLicencesAreThere) {
    // These are file names without the .png ending. An icon is checked only when it is listed
    // here.
    for (const char* icon :
         {"coin",   "star",       "gift",    "lock",      "gear", "shop",  "lightbulb",
          "eraser", "magic-wand", "shuffle", "video",     "back", "close", "calendar",
          "wheel",  "sound",      "music",   "vibration", "play", "check", "heart"})
        EXPECT_TRUE(fs::exists(kAssets / "images" / "icons" / (std::string(icon) + ".png")))
            << icon;
    EXPECT_TRUE(fs::exists(kAssets / "fonts" / "Quicksand-Bold.ttf"));
    EXPECT_TRUE(fs::exists(kAssets / "fonts" / "OFL.txt"));
    auto licences = ReadText(kAssets / "LICENSES.md");
    // Searches the text for the names of the sources and licences, so rewording LICENSES.md must
    // keep these phrases exactly, including their case.
    for (const char* needle :
         {"fluentui-emoji", "emojibase-data", "UNICODE LICENSE V3", "SIL Open Font License"})
        EXPECT_NE(licences.find(needle), std::string::npos) << needle;
}

}  // namespace
}  // namespace pw
