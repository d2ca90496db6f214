# Two modules, "high" built on "low", each owning its folder.
set(LAYER_MODULES low high)
set(LAYER_low_FOLDERS low)
set(LAYER_low_FILES)
set(LAYER_low_ALLOWED)
set(LAYER_high_FOLDERS high)
set(LAYER_high_FILES)
set(LAYER_high_ALLOWED low)
