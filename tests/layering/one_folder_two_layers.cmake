# One folder holding two layers: "upper" owns one of its files by name, "base" the rest by folder.
set(LAYER_MODULES base upper)
set(LAYER_base_FOLDERS mixed)
set(LAYER_base_FILES)
set(LAYER_base_ALLOWED)
set(LAYER_upper_FOLDERS)
set(LAYER_upper_FILES mixed/Upper.hpp)
set(LAYER_upper_ALLOWED base)
