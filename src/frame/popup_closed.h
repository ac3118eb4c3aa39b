#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

// Untyped values passed to a popup when it opens or handed back when it closes.
using PopupData = std::vector<std::any>;

// Called once when a popup opened with it has closed. The controller always
// passes cancelled = false.
using PopupClosed = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

}  // namespace pw
