#pragma once
// The review-state methods of the "Markup" script objects:
// transitionToState and getStateInModel.

#include "qshft_table.h"

namespace vidadi {

bool TransitionToState(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                       void*);
bool GetStateInModel(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                     void*);

}  // namespace vidadi
