// Verdicts shared by the joint check and the joint design values; the cases they examine and
// their factors are the load-case rules' (joint_check_skips_case, joint_case_factor).
#pragma once

#include <string>

#include "model/load_case_rules.h"

// Verdict of a ratio: "OK" below 1.0, else "NG" (a ratio that is not a number fails).
const char* joint_verdict_text(double ratio);
