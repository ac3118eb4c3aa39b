#pragma once

#include "frame/clickable_list_item.h"

namespace pw {

template <class T>
class RecyclableListHandler;

// A row or cell of a recyclable list, bound to one data entry at a time.
template <class T>
class RecyclableListItem : public ClickableListItem {
public:
    // Once per item object, when the pool has just made it.
    virtual void Initialize(RecyclableListHandler<T>& handler, const T& dataObject) = 0;
    // Every time the item is bound to a data entry.
    virtual void Setup(const T& dataObject) = 0;
    // Every time it is taken back.
    virtual void Removed() = 0;
};

}  // namespace pw
