/*
 * Turns the entries of a shop reply into items one by one, logging and skipping those whose item
 * cannot be created, so the result may be shorter than the reply.
 */
#include "ccb/shop/ShopGoods.h"

#include "core/Log.h"
#include "player/item/Item.h"
#include "protocol/ShopProto.pb.h"

std::vector<engine::Ref<Item>> shopGoodsOf(const pb::ShopInfo& shop) {
    std::vector<engine::Ref<Item>> goods;
    for (const pb::SellItem& entry : shop.sellitem()) {
        engine::Ref<Item> item = Item::createItem(entry.itemid(), 1);
        if (!item) {
            engine::log("shop goods: no item %d", entry.itemid());
            continue;
        }
        item->slot = entry.idx();
        item->count = entry.num();
        item->price = entry.price();
        item->currencyType = entry.currencytype();
        item->canBuy = entry.enable();
        item->hasDiscountPrice = entry.has_discountprice();
        if (entry.has_discountprice()) item->discountPrice = entry.discountprice();
        // -1 marks that no count was sent and leaves canBuy alone; a sent 0 overrides an enabled
        // entry.
        item->canBuyNum = entry.has_canbuynum() ? entry.canbuynum() : -1;
        if (item->canBuyNum == 0) item->canBuy = false;
        goods.push_back(item);
    }
    return goods;
}
