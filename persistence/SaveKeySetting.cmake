# Generates persistence/SaveKeySetting.hpp (in ${CMAKE_BINARY_DIR}/generated) from the build setting
# SPEARSTAND_SAVE_KEY. The key is checked here so that a short key fails the build instead of every save; it is
# never printed.
string(LENGTH "${SPEARSTAND_SAVE_KEY}" spearstand_save_key_bytes)
if(spearstand_save_key_bytes LESS 16)
  message(FATAL_ERROR "SPEARSTAND_SAVE_KEY must be at least 16 bytes long")
endif()
string(REPLACE "\\" "\\\\" SPEARSTAND_SAVE_KEY_ESCAPED "${SPEARSTAND_SAVE_KEY}")
string(REPLACE "\"" "\\\"" SPEARSTAND_SAVE_KEY_ESCAPED "${SPEARSTAND_SAVE_KEY_ESCAPED}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/SaveKeySetting.hpp.in
               ${CMAKE_BINARY_DIR}/generated/persistence/SaveKeySetting.hpp @ONLY)
