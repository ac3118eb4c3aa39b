"""The shipped settings, album catalogue and shop catalogue."""

from .render import hex_to_rgb, rgb_to_hex, shade, tint

SITE = "https://peekaword.example.com"


def game_settings():
    def hint(kind, price, starting, show_from, tutorial_at, term):
        return {"HintType": kind, "Price": price, "StartingAmount": starting, "ShowFromLevel": show_from,
                "TutorialAtLevel": tutorial_at, "TutorialTipTerm": term}

    def wheel(kind, amount, weight):
        return {"Type": kind, "Amount": amount, "Probability": weight}

    def requirements(ram, os_version, resolution):
        return {
            "HasRAMRequirement": ram is not None, "MinRAMMegabytes": ram or 0,
            "HasOSVersionRequirement": os_version is not None, "MinOSVersion": os_version or 0,
            "HasResolutionRequirement": resolution is not None,
            "MinResolution": {"Width": (resolution or (0, 0))[0], "Height": (resolution or (0, 0))[1]},
        }

    graphics = {"VFXRequirements": requirements(3072, 26, (1280, 720)),
                "AnimationRequirements": requirements(1536, 23, None)}
    return {
        "StartingCoins": 300,
        "RefillPrice": 10,
        "TutorialLevelFillLength": 0.5,
        "CommonLevelFillLength": 0.5,
        "DailyPuzzleFillLength": 0.7,
        "CommonLevelStarPositions": [0.2, 0.45, 0.7],
        "DailyPuzzleLevelStarPositions": [0.15, 0.4, 0.65],
        "HintData": [
            hint("RevealLetter", 20, 3, 3, 3, "tutorial/revealletterhint"),
            hint("RemoveLetter", 10, 3, 5, 5, "tutorial/removeletterhint"),
            hint("RevealWord", 50, 1, 8, 8, "tutorial/revealwordhint"),
            hint("Shuffle", 0, 0, 2, 2, "tutorial/shufflehint"),
        ],
        "CoinsPerStarAtCommonLevels": 2,
        "CoinsPerStarAtDailyPuzzles": 5,
        "WatchVideoReward": 50,
        "RewardStages": [
            {"RequiredLevels": 3, "RewardAmount": 30},
            {"RequiredLevels": 5, "RewardAmount": 50},
            {"RequiredLevels": 8, "RewardAmount": 80},
            {"RequiredLevels": 10, "RewardAmount": 100},
        ],
        "DailyPuzzleMinLevel": 15,
        "FortuneWheelMinLevel": 10,
        "FortuneWheelIntervalSeconds": 43200,
        "FortuneWheelRewards": [
            wheel("Coins", 20, 30),
            wheel("RevealLetterHints", 1, 18),
            wheel("Coins", 50, 16),
            wheel("RemoveLetterHints", 2, 14),
            wheel("Coins", 100, 9),
            wheel("RevealWordHints", 1, 6),
            wheel("RevealLetterHints", 3, 5),
            wheel("Coins", 250, 2),
        ],
        "AndroidAppUrl": f"{SITE}/store/android",
        "IosAppUrl": f"{SITE}/store/ios",
        "RateMaxAskAttempts": 3,
        "RateMinStarsToRedirect": 4,
        "RateMinSessionNumber": 2,
        "RateSessionsInterval": 3,
        "RateMinSessionDurationSeconds": 900,
        "RateNewSessionThresholdSeconds": 600,
        "AndroidGraphicOptions": graphics,
        "IosGraphicOptions": graphics,
        "WatchAdButtonMinLevel": 2,
        "UserInactivitySeconds": 10,
        "LevelCompletedScreenDelay": 1,
        "PrivacyPolicyUrl": f"{SITE}/privacy",
        "MinSolvedLevelsToShowInterstitials": 4,
        "TermsOfUseUrl": f"{SITE}/terms",
        "PrivacyAndTermsUrl": f"{SITE}/legal",
        "ConsentServiceHost": "consent.peekaword.example.com",
    }


def gradient(start, end):
    return {"Start": start, "End": end}


def board_theme(start_hex, end_hex):
    start, end = hex_to_rgb(start_hex), hex_to_rgb(end_hex)
    return {
        "SelectedGradient": gradient(rgb_to_hex(start), rgb_to_hex(end)),
        "HintedGradient": gradient(rgb_to_hex(shade(end, 0.35)), rgb_to_hex(shade(end, 0.55))),
        "CommonGradient": gradient("#767676FF", "#3E3E3EFF"),
        "SolvedGradient": gradient("#5FC047FF", "#28611AFF"),
        "LetterTextColor": "#FFFFFFFF",
        "WrongColor": "#BE000AFF",
    }


# The keyboard takes its look from the scene; the catalogue still carries the record.
KEYBOARD_THEME = {"CommonGradient": gradient("#EDEDEDFF", "#B0B0B0FF"), "LetterTextColor": "#1A1A1AFF"}


def album_entry(album, level_count, is_tutorial=False):
    lower = album["id"].lower()
    start, end = album["gradient"]
    s, e = hex_to_rgb(start), hex_to_rgb(end)
    return {
        "Id": album["id"],
        "LevelCount": level_count,
        "Price": album["price"],
        "Released": True,
        "IsTutorialAlbum": is_tutorial,
        "BackgroundSprite": f"images/backgrounds/{lower}.png",
        "BackgroundSpriteColor": "#FFFFFFFF",
        "BigCoverSprite": f"images/albums/{lower}_big.png",
        "SmallCoverSprite": f"images/albums/{lower}_small.png",
        "Gradient": gradient(rgb_to_hex(s), rgb_to_hex(e)),
        "BoardLetterTheme": board_theme(start, end),
        "KeyboardLetterTheme": KEYBOARD_THEME,
        "HasBadge": album["badge"] is not None,
        "BadgeTerm": album["badge"] or "",
        "BackgroundVfx": album["vfx"],
        "BackgroundVFXColors": [rgb_to_hex(tint(s, 0.6), 200), rgb_to_hex(tint(e, 0.4), 200), "#FFFFFFB4"],
    }


DAILY_GRADIENT = ("#FFD54F", "#FF7043")


def content_data(album_entries):
    return {
        "DailyPuzzleBackgroundSprite": "images/backgrounds/daily.png",
        "DailyPuzzleBackgroundSpriteColor": "#FFFFFFFF",
        "DailyPuzzleBackgroundVfx": "Sparkles",
        "DailyPuzzleBoardLetterTheme": board_theme(*DAILY_GRADIENT),
        "DailyPuzzleKeyboardLetterTheme": KEYBOARD_THEME,
        "Albums": album_entries,
    }


def shop_catalogue():
    blue = gradient("#4FC3F7FF", "#1565C0FF")
    gold = gradient("#FFD54FFF", "#FF8F00FF")

    def offer(id_, kind, price, coins, letters, erasers, allowed, icon, badge, badge_gradient, name):
        return {"Id": id_, "Type": kind, "PriceInCoins": price,
                "Reward": {"Coins": coins, "RevealLetterHints": letters, "RemoveLetterHints": erasers},
                "AllowedPurchases": allowed, "Icon": icon, "HasBadge": badge is not None,
                "BadgeTerm": badge or "", "BadgeGradient": badge_gradient, "NameTerm": name}

    return {"Products": [
        offer("welcome-gift", "Coins", 0, 50, 0, 0, 1, "images/icons/gift.png", "badges/limited", gold, "common/free"),
        offer("starter-pack", "Package", 60, 0, 3, 3, 1, "images/icons/gift.png", "badges/bestvalue", gold,
              "shop/offer-starter"),
        offer("letter-pack", "Package", 90, 0, 5, 0, -1, "images/icons/lightbulb.png", None, blue, "shop/offer-letters"),
        offer("eraser-pack", "Package", 45, 0, 0, 5, -1, "images/icons/eraser.png", None, blue, "shop/offer-erasers"),
        offer("helper-bundle", "Package", 160, 0, 8, 8, -1, "images/icons/magic-wand.png", "badges/popular", blue,
              "shop/offer-helper"),
        offer("mega-bundle", "Package", 400, 0, 25, 25, -1, "images/icons/star.png", "badges/sale", gold,
              "shop/offer-mega"),
    ]}
