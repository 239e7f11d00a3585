/*
 * Ties each progress component class to a fixed string name, so renaming a class here need not
 * change its registered name.
 */
#include "progress/ProgressTypes.h"

#include "engine/TypeRegistry.h"
#include "progress/CLProgress.h"
#include "progress/DailyReward.h"
#include "progress/MoneyManagement.h"
#include "progress/ScoreManager.h"

void RegisterProgressTypes() {
    wf::Register<CLProgress>("CLProgress");
    wf::Register<ScoreManager>("ScoreManager");
    wf::Register<MoneyManagement>("MoneyManagement");
    wf::Register<DailyReward>("DailyReward");
}
