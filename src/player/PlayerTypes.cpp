/*
 * Ties each component class of the folder to a string name in the engine's type registry. The
 * class is given as a template argument, which is why the header of every component is included
 * here; a new component needs both its include and a line in the list.
 */
#include "player/PlayerTypes.h"

#include "engine/TypeRegistry.h"
#include "player/CameraMovement.h"
#include "player/CarPlayer.h"
#include "player/CharacterControls.h"
#include "player/FollowPoints.h"
#include "player/LerpMe.h"
#include "player/LookMe.h"
#include "player/MoveMouse.h"
#include "player/MoveSurface.h"
#include "player/OutOfCar.h"
#include "player/Player.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerControl.h"
#include "player/PlayerInputControllerC.h"
#include "player/PlayerMove.h"
#include "player/PlayerRotate.h"
#include "player/RPGCamera.h"
#include "player/RaceCamera.h"
#include "player/TakePosition.h"
#include "player/TargetMove.h"

void RegisterPlayerTypes() {
    // Each name repeats its class name, but it is a plain string the compiler does not compare
    // with the class, so renaming a class leaves the registered name as it was.
    wf::Register<PlayerMove>("PlayerMove");
    wf::Register<PlayerInputControllerC>("PlayerInputControllerC");
    wf::Register<PlayerAnimationC>("PlayerAnimationC");
    wf::Register<PlayerControl>("PlayerControl");
    wf::Register<PlayerRotate>("PlayerRotate");
    wf::Register<CharacterControls>("CharacterControls");
    wf::Register<Player>("Player");
    wf::Register<LerpMe>("LerpMe");
    wf::Register<RPGCamera>("RPGCamera");
    wf::Register<CameraMovement>("CameraMovement");
    wf::Register<LookMe>("LookMe");
    wf::Register<TargetMove>("TargetMove");
    wf::Register<FollowPoints>("FollowPoints");
    wf::Register<MoveMouse>("MoveMouse");
    wf::Register<RaceCamera>("RaceCamera");
    wf::Register<CarPlayer>("CarPlayer");
    wf::Register<OutOfCar>("OutOfCar");
    wf::Register<TakePosition>("TakePosition");
    wf::Register<MoveSurface>("MoveSurface");
}
