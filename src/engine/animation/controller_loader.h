#pragma once
// Reads an animator controller from its JSON file and checks all of it: every
// name a condition, a transition, an event or a hook uses must exist, so that
// a controller that loads can run without a single lookup failing. Event
// methods and hooks are checked against AnimationEvents, so register them
// before loading. Unknown fields are refused too, so that a misspelt key is
// not silently ignored.
//
// The format (fields marked * are required, the rest show their defaults):
//
// {
//   "parameters": [                                   // names unique
//     {"name"*: "Walk",   "type"*: "bool",    "default": false},
//     {"name"*: "Speed",  "type"*: "float",   "default": 0.0},
//     {"name"*: "Change", "type"*: "int",     "default": 0},
//     {"name"*: "Attack", "type"*: "trigger"}        // starts clear, no default
//   ],
//   "layers"*: [                                      // at least one; names unique
//     {
//       "name"*: "Base",
//       "weight": 1.0,                                // in [0, 1]
//       "entry": "<the first state>",
//       "states"*: [                                  // at least one; names unique
//         {
//           "name"*: "Walk",
//           "length"*: 1.2,                           // seconds; above 0 when looping
//           "loop": false,
//           "speed": 1.0,                             // at least 0
//           "speed_parameter": "Speed",               // a float that multiplies speed
//           "events": [                               // time in [0, length] seconds
//             {"time"*: 0.6, "method"*: "Step", "int": 1}   // or "float" / "string" / none
//           ],
//           "hooks": [{"hook"*: "MenuGun", "int": 3}],     // run on entering the state
//           "transitions": [                          // tried in order; the first that holds wins
//             {"to"*: "Attack", "conditions": [{"parameter"*: "Attack"}]},
//             {"to"*: "Idle", "exit_time": 1.0, "conditions": [{"parameter"*: "Walk", "is": false}]}
//           ]
//         }
//       ],
//       "any_state": [                                // tried before the current state's own
//         {"to"*: "Death", "conditions"*: [{"parameter"*: "Speed", "less": 0.1}], "can_reenter": false}
//       ]
//     }
//   ]
// }
//
// A state transition needs conditions, an exit time or both; an exit time is
// in clip lengths (1.0 is the end of the clip; a looping state checks it once
// per pass, at exit_time, 1 + exit_time, ...). An any-state transition needs
// conditions and has no exit time. Conditions by parameter type: float takes
// "greater" or "less"; int "greater", "less", "equals" or "not_equal"; bool
// "is"; a trigger takes none and is used up by the transition that it lets
// through.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"

namespace zw {

// Either a controller or the reason there is none, as
// "file: /json/pointer: what is wrong". Nothing is thrown.
struct ControllerLoad {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;

    bool ok() const { return controller != nullptr; }
};

ControllerLoad load_animator_controller(const std::filesystem::path& file);
// `file` only names the text in messages.
ControllerLoad parse_animator_controller(std::string_view text, std::string_view file);

}  // namespace zw
