# SPDX-License-Identifier: GPL-3.0-or-later
# The sign rules: the table against doc/sign-rules.md, and the check's verdicts.
veltrane_add_test(sign_rules_test SOURCES sign_rules_test.cpp LIBS veltrane_rules)
target_compile_definitions(sign_rules_test PRIVATE VELTRANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
