#include "game/inventory/Bank.h"

#include "engine/core/Transform.h"
#include "game/inventory/UIMngr.h"

namespace vorrowdun {

void Bank::OnCreate() {
    if (engine::Transform* sign = transform().Find("Canvas_Bank")) OpenBankObj = sign->gameObject();
}

void Bank::OnEnable() {
    // Placed, or restored from a save: its sign follows the day's limit.
    const UIMngr* ui   = UIMngr::instance.Get();
    const bool    open = !ui || ui->bankLimitType == UIMngr::BankLimitType::Open ||
                      ui->bankLimitType == UIMngr::BankLimitType::OpenAfterAd;
    OpenBank(open);
}

void Bank::OpenBank(bool open) {
    if (OpenBankObj) OpenBankObj->SetActive(open);
}

} // namespace vorrowdun
