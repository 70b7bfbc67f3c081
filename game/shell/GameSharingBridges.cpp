// GameSharing's doors to the store purchase and the cloud backup.

#include "game/shell/GameSharing.h"

#include "game/shell/CloudDataManager.h"
#include "game/shell/InAppPurchase.h"

void GameSharing::buyProduct(int pack) {
    InAppPurchase* store = InAppPurchase::sharedInAppPurchase();
    // A device that cannot pay registers nothing; the store then refuses the payment itself.
    store->initIAP();
    store->requestProductData(pack);
}

void GameSharing::cloudSave() {
    CloudDataManager* backup = CloudDataManager::ShardInstance();
    backup->init();
    backup->SaveUI();
}

void GameSharing::cloudLoad() {
    CloudDataManager* backup = CloudDataManager::ShardInstance();
    backup->init();
    backup->LoadUI();
}

void GameSharing::shopOpening() {}
