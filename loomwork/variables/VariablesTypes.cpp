#include "loomwork/variables/VariablesTypes.h"

#include "loomwork/variables/BoolProperty.h"
#include "loomwork/variables/ColorProperty.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/GameObjectProperty.h"
#include "loomwork/variables/GlobalVariablesManager.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/LocalVariables.h"
#include "loomwork/variables/MBVariable.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/SpriteProperty.h"
#include "loomwork/variables/StringProperty.h"
#include "loomwork/variables/Texture2DProperty.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/Vector2Property.h"
#include "loomwork/variables/Vector3Property.h"
#include "loomwork/variables/actions/ActionListVariableAdd.h"
#include "loomwork/variables/actions/ActionListVariableClear.h"
#include "loomwork/variables/actions/ActionListVariableIterator.h"
#include "loomwork/variables/actions/ActionListVariableLoop.h"
#include "loomwork/variables/actions/ActionListVariableRemove.h"
#include "loomwork/variables/actions/ActionListVariableSelect.h"
#include "loomwork/variables/actions/ActionVariableAdd.h"
#include "loomwork/variables/actions/ActionVariableDebug.h"
#include "loomwork/variables/actions/ActionVariableDivide.h"
#include "loomwork/variables/actions/ActionVariableMath.h"
#include "loomwork/variables/actions/ActionVariableMultiply.h"
#include "loomwork/variables/actions/ActionVariableRandom.h"
#include "loomwork/variables/actions/ActionVariableSubtract.h"
#include "loomwork/variables/actions/ActionVariablesReset.h"
#include "loomwork/variables/conditions/ConditionGameObjectInList.h"
#include "loomwork/variables/conditions/ConditionListVariableCount.h"
#include "loomwork/variables/ui/InputFieldVariable.h"
#include "loomwork/variables/ui/SliderVariable.h"
#include "loomwork/variables/ui/TextVariable.h"
#include "loomwork/variables/ui/ToggleVariable.h"

namespace Loomwork::Variables
{

void RegisterVariablesTypes()
{
    Engine::RegisterTypes<Variable, MBVariable, SOVariable, GlobalVariables, GlobalTags, DatabaseVariables,
                          DatabaseVariables::Container>();
    Engine::RegisterTypes<GlobalVariablesManager, LocalVariables, ListVariables>();
    Engine::RegisterTypes<HelperGlobalVariable, HelperLocalVariable, HelperListVariable,
                          HelperGetListVariable, VariableProperty, VariableGlobalProperty>();
    Engine::RegisterTypes<BoolProperty, ColorProperty, GameObjectProperty, NumberProperty, SpriteProperty,
                          StringProperty, Texture2DProperty, Vector2Property, Vector3Property>();
    Engine::RegisterTypes<ActionVariableOperationBase, ActionVariableAdd, ActionVariableSubtract,
                          ActionVariableMultiply, ActionVariableDivide, ActionVariableMath,
                          ActionVariableRandom, ActionVariableDebug, ActionVariablesReset>();
    Engine::RegisterTypes<ActionListVariableAdd, ActionListVariableRemove, ActionListVariableClear,
                          ActionListVariableIterator, ActionListVariableSelect, ActionListVariableLoop,
                          ConditionGameObjectInList, ConditionListVariableCount>();
    Engine::RegisterTypes<TextVariable, Core::SliderVariable, Core::SliderVectorVariable,
                          Core::ToggleVariable, Core::InputFieldVariable>();
}

} // namespace Loomwork::Variables
