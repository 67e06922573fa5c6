/*
 * Registers the core module's types with the engine's type registry, then names the methods that
 * event hooks may call. The work is one straight run through RegisterCoreTypes, with no branches
 * and no state kept here. Types come first, in groups; the engine's timeline and video types
 * follow through their own functions, and the method bindings close the run. Actions,
 * ButtonActions and Conditions are thus registered as types before their methods are bound. A new
 * class needs both its include above and its name in one of the calls.
 */
#include "loomwork/core/CoreTypes.h"

#include "engine/events/BindableMethods.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/video/VideoPlayer.h"
#include "loomwork/core/actions/ActionActions.h"
#include "loomwork/core/actions/ActionAddComponent.h"
#include "loomwork/core/actions/ActionAnimation.h"
#include "loomwork/core/actions/ActionBlendShape.h"
#include "loomwork/core/actions/ActionCancelActions.h"
#include "loomwork/core/actions/ActionChangeTag.h"
#include "loomwork/core/actions/ActionComment.h"
#include "loomwork/core/actions/ActionConditions.h"
#include "loomwork/core/actions/ActionCursor.h"
#include "loomwork/core/actions/ActionDebug.h"
#include "loomwork/core/actions/ActionDestroy.h"
#include "loomwork/core/actions/ActionEnableComponent.h"
#include "loomwork/core/actions/ActionExplosion.h"
#include "loomwork/core/actions/ActionGatherComponentsByDistance.h"
#include "loomwork/core/actions/ActionGatherTagsByDistance.h"
#include "loomwork/core/actions/ActionGravity.h"
#include "loomwork/core/actions/ActionInstantiate.h"
#include "loomwork/core/actions/ActionInstantiatePool.h"
#include "loomwork/core/actions/ActionInterface.h"
#include "loomwork/core/actions/ActionLoadScene.h"
#include "loomwork/core/actions/ActionLookAt.h"
#include "loomwork/core/actions/ActionMaterialTransitionValue.h"
#include "loomwork/core/actions/ActionMethods.h"
#include "loomwork/core/actions/ActionNearestComponent.h"
#include "loomwork/core/actions/ActionNearestInLayer.h"
#include "loomwork/core/actions/ActionNearestTag.h"
#include "loomwork/core/actions/ActionNearestVariable.h"
#include "loomwork/core/actions/ActionOpenURL.h"
#include "loomwork/core/actions/ActionPhysics.h"
#include "loomwork/core/actions/ActionQualitySettings.h"
#include "loomwork/core/actions/ActionReflectionProbes.h"
#include "loomwork/core/actions/ActionRenderers.h"
#include "loomwork/core/actions/ActionRestartActions.h"
#include "loomwork/core/actions/ActionRigidbody.h"
#include "loomwork/core/actions/ActionSendMessage.h"
#include "loomwork/core/actions/ActionSetActive.h"
#include "loomwork/core/actions/ActionTimescale.h"
#include "loomwork/core/actions/ActionToggleActive.h"
#include "loomwork/core/actions/ActionTransform.h"
#include "loomwork/core/actions/ActionTransformMove.h"
#include "loomwork/core/actions/ActionTransformRotate.h"
#include "loomwork/core/actions/ActionTransformRotateTowards.h"
#include "loomwork/core/actions/ActionTrigger.h"
#include "loomwork/core/actions/ActionVariablesAssignBool.h"
#include "loomwork/core/actions/ActionVariablesAssignColor.h"
#include "loomwork/core/actions/ActionVariablesAssignGameObject.h"
#include "loomwork/core/actions/ActionVariablesAssignNumber.h"
#include "loomwork/core/actions/ActionVariablesAssignSprite.h"
#include "loomwork/core/actions/ActionVariablesAssignString.h"
#include "loomwork/core/actions/ActionVariablesAssignTexture2D.h"
#include "loomwork/core/actions/ActionVariablesAssignVector2.h"
#include "loomwork/core/actions/ActionVariablesAssignVector3.h"
#include "loomwork/core/actions/ActionVariablesToggleBool.h"
#include "loomwork/core/actions/ActionVideoPlay.h"
#include "loomwork/core/actions/ActionWait.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/ButtonActions.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/IActionGatherByDistance.h"
#include "loomwork/core/actions/IActionNearest.h"
#include "loomwork/core/actions/IActionsList.h"
#include "loomwork/core/conditions/Clause.h"
#include "loomwork/core/conditions/ConditionActiveObject.h"
#include "loomwork/core/conditions/ConditionEnabledComponent.h"
#include "loomwork/core/conditions/ConditionExistsObject.h"
#include "loomwork/core/conditions/ConditionInputKey.h"
#include "loomwork/core/conditions/ConditionInputMouse.h"
#include "loomwork/core/conditions/ConditionPattern.h"
#include "loomwork/core/conditions/ConditionRigidbody.h"
#include "loomwork/core/conditions/ConditionSceneLoaded.h"
#include "loomwork/core/conditions/ConditionSimple.h"
#include "loomwork/core/conditions/ConditionTag.h"
#include "loomwork/core/conditions/ConditionVariableBool.h"
#include "loomwork/core/conditions/ConditionVariableColor.h"
#include "loomwork/core/conditions/ConditionVariableGameObject.h"
#include "loomwork/core/conditions/ConditionVariableNumber.h"
#include "loomwork/core/conditions/ConditionVariableSprite.h"
#include "loomwork/core/conditions/ConditionVariableString.h"
#include "loomwork/core/conditions/ConditionVariableTexture2D.h"
#include "loomwork/core/conditions/ConditionVariableVector2.h"
#include "loomwork/core/conditions/ConditionVariableVector3.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/core/conditions/IConditionsList.h"
#include "loomwork/core/events/ActionDispatchEvent.h"
#include "loomwork/core/events/EventDispatchManager.h"
#include "loomwork/core/events/IgniterEventReceive.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/igniters/IgniterCollisionEnter.h"
#include "loomwork/core/igniters/IgniterCollisionEnterTag.h"
#include "loomwork/core/igniters/IgniterCollisionExit.h"
#include "loomwork/core/igniters/IgniterCollisionExitTag.h"
#include "loomwork/core/igniters/IgniterCursorRaycast.h"
#include "loomwork/core/igniters/IgniterHoverHoldKey.h"
#include "loomwork/core/igniters/IgniterHoverPressKey.h"
#include "loomwork/core/igniters/IgniterInvoke.h"
#include "loomwork/core/igniters/IgniterKeyDown.h"
#include "loomwork/core/igniters/IgniterKeyHold.h"
#include "loomwork/core/igniters/IgniterKeyUp.h"
#include "loomwork/core/igniters/IgniterMouseDown.h"
#include "loomwork/core/igniters/IgniterMouseEnter.h"
#include "loomwork/core/igniters/IgniterMouseExit.h"
#include "loomwork/core/igniters/IgniterMouseHoldLeft.h"
#include "loomwork/core/igniters/IgniterMouseHoldMiddle.h"
#include "loomwork/core/igniters/IgniterMouseHoldRight.h"
#include "loomwork/core/igniters/IgniterMouseLeftClick.h"
#include "loomwork/core/igniters/IgniterMouseMiddleClick.h"
#include "loomwork/core/igniters/IgniterMouseRightClick.h"
#include "loomwork/core/igniters/IgniterMouseUp.h"
#include "loomwork/core/igniters/IgniterOnDisable.h"
#include "loomwork/core/igniters/IgniterOnEnable.h"
#include "loomwork/core/igniters/IgniterOnMouseEnterUI.h"
#include "loomwork/core/igniters/IgniterOnMouseExitUI.h"
#include "loomwork/core/igniters/IgniterPlayerEnter.h"
#include "loomwork/core/igniters/IgniterPlayerEnterPressKey.h"
#include "loomwork/core/igniters/IgniterPlayerExit.h"
#include "loomwork/core/igniters/IgniterPlayerStayTimeout.h"
#include "loomwork/core/igniters/IgniterRaycastMousePosition.h"
#include "loomwork/core/igniters/IgniterTriggerEnter.h"
#include "loomwork/core/igniters/IgniterTriggerEnterTag.h"
#include "loomwork/core/igniters/IgniterTriggerExit.h"
#include "loomwork/core/igniters/IgniterTriggerExitTag.h"
#include "loomwork/core/igniters/IgniterTriggerStayTimeout.h"
#include "loomwork/core/igniters/IgniterVariable.h"
#include "loomwork/core/igniters/IgniterVisible.h"
#include "loomwork/core/igniters/IgniterWhileKeyDown.h"
#include "loomwork/core/igniters/IgniterWhileMouseDown.h"
#include "loomwork/core/playables/ActionsTrack.h"
#include "loomwork/core/playables/ConditionsTrack.h"
#include "loomwork/core/playables/TriggerTrack.h"
#include "loomwork/core/pool/PoolManager.h"
#include "loomwork/core/pool/PoolObject.h"
#include "loomwork/core/services/CanvasRenderMode.h"
#include "loomwork/core/services/CoroutinesManager.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/core/services/EventSystemManager.h"
#include "loomwork/core/services/GlobalID.h"
#include "loomwork/core/services/IDatabase.h"
#include "loomwork/core/services/TimeManager.h"
#include "loomwork/core/services/UniqueInstanceID.h"
#include "loomwork/core/targets/TargetDirection.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/core/triggers/IgniterStart.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Core
{

// Leaving a class out of these lists still compiles, since nothing here checks for completeness.
// The grouping is for the reader: each call takes a list of types as template arguments, and no
// type is named twice across the calls.
void RegisterCoreTypes()
{
    // The action foundations: IAction, IActionsList and Actions stand ahead of the concrete
    // actions in the calls below. Actions comes up again at the end, where its methods are bound.
    Engine::RegisterTypes<IAction, IActionsList, Actions, ActionWait, ActionRestartActions>();
    Engine::RegisterTypes<ActionComment, ActionSetActive, ActionToggleActive, ActionDestroy,
                          ActionChangeTag>();
    // ActionTransformMove sits here with the physics actions, apart from the other ActionTransform
    // types, which are registered two calls further down.
    Engine::RegisterTypes<ActionTransformMove, ActionPhysics, ActionRigidbody, ActionGravity>();
    // ActionInstantiatePool is registered here, while PoolManager and PoolObject come later with
    // the hooks.
    Engine::RegisterTypes<ActionMethods, ActionTrigger, ActionAddComponent, ActionEnableComponent,
                          ActionSendMessage, ActionInstantiate, ActionInstantiatePool>();
    Engine::RegisterTypes<ActionTransform, ActionTransformRotate, ActionTransformRotateTowards, ActionLookAt,
                          ActionExplosion>();
    // IActionNearest leads its group, ahead of the concrete ActionNearest types; a new one of that
    // kind belongs in this call.
    Engine::RegisterTypes<IActionNearest, ActionNearestTag, ActionNearestComponent, ActionNearestInLayer,
                          ActionNearestVariable>();
    // Laid out like the group above, with the shared IActionGatherByDistance first.
    Engine::RegisterTypes<IActionGatherByDistance, ActionGatherComponentsByDistance,
                          ActionGatherTagsByDistance>();
    // Names to keep apart: ActionActions is a different class from Actions above, and
    // ActionConditions is different from Conditions below.
    Engine::RegisterTypes<ActionActions, ActionCancelActions, ActionConditions>();
    Engine::RegisterTypes<ActionBlendShape>();
    // Apart from ActionCursor, these classes have no include of their own name. Headers such as
    // ActionAnimation.h and ActionRenderers.h cover more than one class, so search for the class
    // name, not the file name, when looking for a definition.
    Engine::RegisterTypes<ActionChangeColor, ActionChangeMaterial, ActionLight, ActionCameraFOV,
                          ActionAnimate, ActionAnimatorLayer, ActionTimeline, ActionStoreRaycastMouse,
                          ActionCursor>();
    Engine::RegisterTypes<ActionQualitySettings, ActionReflectionProbes>();
    // ActionMaterialTransitionValue has its own include; ActionChangeTexture does not.
    Engine::RegisterTypes<ActionChangeTexture, ActionMaterialTransitionValue>();
    // None of these user interface actions has an include of its own name either.
    Engine::RegisterTypes<ActionChangeText, ActionChangeFontSize, ActionImageSprite, ActionGraphicColor,
                          ActionCanvasGroup, ActionFocusOnElement>();
    // Scene loading and application-wide actions. ActionUnloadSceneAsync and ActionQuit are the
    // two here without an include of the same name.
    Engine::RegisterTypes<ActionLoadScene, ActionUnloadSceneAsync, ActionOpenURL, ActionTimescale,
                          ActionQuit>();
    // One class per debug action, though the include list has the single header ActionDebug.h for
    // debugging.
    Engine::RegisterTypes<ActionDebugMessage, ActionDebugName, ActionDebugPause, ActionDebugBreak,
                          ActionDebugBeep>();
    // The condition side mirrors the action side: ICondition and IConditionsList come first, and
    // the concrete conditions follow. Conditions also gets a bound method at the end.
    Engine::RegisterTypes<ICondition, IConditionsList, Clause, Conditions>();
    // Conditions that compare variables are not in this group; they are registered further down
    // with the variable actions.
    Engine::RegisterTypes<ConditionSimple, ConditionPattern, ConditionActiveObject, ConditionExistsObject,
                          ConditionTag, ConditionRigidbody, ConditionEnabledComponent>();
    Engine::RegisterTypes<ConditionSceneLoaded, ConditionInputKey, ConditionInputMouse>();
    // DatabaseGeneral, placed after IDatabase, is the settings type that TouchStick reads its mode
    // from and that TouchStickManager asks for the stick's template.
    Engine::RegisterTypes<CoroutinesManager, TimeManager, GlobalID, UniqueInstanceID, IDatabase,
                          DatabaseGeneral>();
    // LoomworkStandaloneInputModule is registered next to EventSystemManager and has no include of
    // its own name. ButtonActions is also here, away from the other action types, and its Press
    // method is bound below.
    Engine::RegisterTypes<EventSystemManager, LoomworkStandaloneInputModule, CanvasRenderMode,
                          ButtonActions>();
    // HookPlayer is the type through which TargetCharacter and TouchStickManager reach the
    // player's character. The Hooks and Pool types live in nested namespaces, hence the qualified
    // names.
    Engine::RegisterTypes<Hooks::HookPlayer, Hooks::HookCamera, Pool::PoolManager, Pool::PoolObject>();
    // TargetCharacter is in the same namespace but is not registered by this function; its sources
    // are in the characters folder.
    Engine::RegisterTypes<TargetGameObject, TargetPosition, TargetDirection>();
    // Igniter comes before the concrete igniters, which are spread over the calls that follow.
    // IgniterVariable is the one to look for among the variable conditions.
    Engine::RegisterTypes<Igniter, IgniterStart, Trigger>();
    // The dispatching action and the receiving igniter are kept together with their manager, not
    // with the other actions and igniters.
    Engine::RegisterTypes<EventDispatchManager, ActionDispatchEvent, IgniterEventReceive>();
    Engine::RegisterTypes<IgniterOnEnable, IgniterOnDisable, IgniterKeyDown, IgniterKeyUp,
                          IgniterWhileKeyDown>();
    // The Tag variants are classes of their own, registered beside the plain ones.
    // IgniterTriggerStayTimeout is not here but in the last igniter group.
    Engine::RegisterTypes<IgniterTriggerEnter, IgniterTriggerExit, IgniterTriggerEnterTag,
                          IgniterTriggerExitTag>();
    // The same four forms as for triggers: enter and exit, each plain and with a tag.
    Engine::RegisterTypes<IgniterCollisionEnter, IgniterCollisionExit, IgniterCollisionEnterTag,
                          IgniterCollisionExitTag>();
    // Working on variables: assigning, toggling, comparing, and firing on their changes.
    Engine::RegisterTypes<IActionVariablesAssign, ActionVariablesAssignBool, ActionVariablesAssignColor,
                          ActionVariablesAssignNumber, ActionVariablesAssignSprite,
                          ActionVariablesAssignTexture2D, ActionVariablesAssignString,
                          ActionVariablesAssignGameObject, ActionVariablesAssignVector2,
                          ActionVariablesAssignVector3, ActionVariablesToggleBool>();
    // ConditionVariable leads the typed comparisons, which cover the same nine value kinds as the
    // assigning actions above. A new kind of value would need an entry in both calls.
    Engine::RegisterTypes<ConditionVariable, ConditionVariableNumber, ConditionVariableBool,
                          ConditionVariableColor, ConditionVariableVector2, ConditionVariableVector3,
                          ConditionVariableString, ConditionVariableGameObject, ConditionVariableSprite,
                          ConditionVariableTexture2D, IgniterVariable>();
    Engine::RegisterTypes<IgniterInvoke, IgniterKeyHold, IgniterMouseDown, IgniterMouseUp,
                          IgniterWhileMouseDown>();
    // Click and hold each have a class per mouse button, so these six names form a full set of
    // left, right and middle.
    Engine::RegisterTypes<IgniterMouseLeftClick, IgniterMouseRightClick, IgniterMouseMiddleClick,
                          IgniterMouseHoldLeft, IgniterMouseHoldRight, IgniterMouseHoldMiddle>();
    // The UI enter and exit igniters are separate classes from IgniterMouseEnter and
    // IgniterMouseExit, despite the similar names.
    Engine::RegisterTypes<IgniterOnMouseEnterUI, IgniterOnMouseExitUI, IgniterMouseEnter, IgniterMouseExit,
                          IgniterHoverPressKey, IgniterHoverHoldKey, IgniterCursorRaycast,
                          IgniterRaycastMousePosition>();
    // IgniterInvisible has no include of its own name; IgniterVisible.h is the one listed above.
    Engine::RegisterTypes<IgniterPlayerEnter, IgniterPlayerExit, IgniterPlayerEnterPressKey,
                          IgniterPlayerStayTimeout, IgniterTriggerStayTimeout, IgniterVisible,
                          IgniterInvisible>();
    // The engine's timeline types are registered before the Playables tracks and assets below.
    Engine::RegisterTimelineTypes();
    // Likewise, the engine's video types go in ahead of ActionVideoPlay.
    Engine::RegisterVideoTypes();
    Engine::RegisterTypes<ActionVideoPlay>();
    // Three pairs of an asset and a track, for actions, conditions and triggers. Only the tracks
    // have includes of their own name.
    Engine::RegisterTypes<Playables::ActionsAsset, Playables::ConditionsAsset, Playables::ActionsTrack,
                          Playables::ConditionsTrack, Playables::TriggerAsset, Playables::TriggerTrack>();

    // What designers bind in event hooks (a button's click running a list, a clause choice).
    using Engine::BindableMethods;
    using Parameter = BindableMethods::Parameter;
    // The string is the registered name and is independent of the C++ method, so renaming the
    // method does not change it. The lambda accepts the hook's argument only to match the expected
    // signature and drops it, in line with Parameter::None.
    BindableMethods::Register<Actions>("Execute", Parameter::None,
                                       [](Actions& actions, const Engine::PersistentArgument&)
                                       { actions.Execute(); });
    // Parameter::Object marks a binding that carries an object; the lambda converts the stored
    // argument to a GameObject pointer before passing it on as the target.
    BindableMethods::Register<Actions>(
        "ExecuteWithTarget", Parameter::Object,
        [](Actions& actions, const Engine::PersistentArgument& argument)
        { actions.ExecuteWithTarget(BindableMethods::Convert<Engine::GameObject*>(argument)); });
    // Stop and Press are given as plain member pointers, with no Parameter and no lambda.
    BindableMethods::Register<Actions>("Stop", &Actions::Stop);
    BindableMethods::Register<ButtonActions>("Press", &ButtonActions::Press);
    // Like Execute, this ignores the stored argument and calls Interact without one.
    BindableMethods::Register<Conditions>("Interact", Parameter::None,
                                          [](Conditions& conditions, const Engine::PersistentArgument&)
                                          { conditions.Interact(); });
}

} // namespace Loomwork::Core
