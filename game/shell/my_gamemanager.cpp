#include "game/shell/my_gamemanager.h"

namespace brassfang {

void MyGamemanager::ResetForTests() {
  isOpenAd = true;
  isTest_PlayMode_PC = false;
  isTest_WuDi = false;
  isTest_ClearGameData = false;
  isTest_Set_OwnMoney = false;
  language = 0;
  testRunPlatform = 0;
  isHideLogo = false;
  isChangeGreenBlood = true;
  isHideGameUITutorial = false;
  hasInitAdCompent = false;
  curMapLevel = 1;
}

}  // namespace brassfang
