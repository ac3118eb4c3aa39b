#pragma once

#include "menus/iap_item.h"

namespace pw {

class UIImage;

// A card offering a bundle of hints. Besides the common card it shows the
// offer's picture and one line per thing the bundle holds.
class PackageIAPItem : public IAPItem {
public:
    // A line of the bundle's contents: an icon and either a text whose "VALUE"
    // is the amount or the bare amount. The row is hidden when the bundle holds
    // none of it.
    struct ContentLine {
        WeakRef<GameObject> Row;
        WeakRef<LocalizedText> Text;
        WeakRef<pw::Text> Amount;
    };

    WeakRef<UIImage> Icon;
    ContentLine RevealLetterHints;
    ContentLine RemoveLetterHints;
    ContentLine Coins;

    void UpdateRender() override;
};

// One package card under `parent`, ready for the shop's pool.
GameObject& BuildPackageIAPItem(GameObject* parent);

}  // namespace pw
