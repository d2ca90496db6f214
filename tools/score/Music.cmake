# The music's build rules, included by tools/synth so that the sounds target and the loudness report see them
# (custom command outputs are only known in the directory that declares them).
set(SPEARSTAND_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "General MIDI soundfont the music plays on")
if(NOT EXISTS ${SPEARSTAND_SOUNDFONT})
  message(FATAL_ERROR "No soundfont at ${SPEARSTAND_SOUNDFONT}; scripts/install-deps.sh installs timgm6mb-soundfont")
endif()

# Each loop depends on its score, the tool and the soundfont only: an unchanged score is not rendered again.
file(GLOB music_scores CONFIGURE_DEPENDS ${SPEARSTAND_CONTENT_DIR}/music/*.json)
set(music_outputs)
set(music_loudness_lines)
foreach(score ${music_scores})
  get_filename_component(music_name ${score} NAME_WE)
  set(wav ${SPEARSTAND_ASSETS_DIR}/sounds/${music_name}.wav)
  set(ogg ${SPEARSTAND_ASSETS_DIR}/sounds/${music_name}.ogg)
  set(line ${SPEARSTAND_LOUDNESS_DIR}/${music_name}.csv)
  add_custom_command(
    OUTPUT ${wav} ${line}
    COMMAND spearstand_score ${score} --soundfont ${SPEARSTAND_SOUNDFONT} -o ${wav} --loudness ${line}
    DEPENDS ${score} spearstand_score ${SPEARSTAND_SOUNDFONT}
    COMMENT "Rendering music ${music_name}"
    VERBATIM)
  # Vorbis keeps the exact sample count (the last page's granule position), so the loop stays as long as the
  # rendered one and wraps without a gap. A fixed stream serial keeps the build reproducible.
  add_custom_command(
    OUTPUT ${ogg}
    COMMAND ${SPEARSTAND_OGGENC} --quiet --quality ${SPEARSTAND_MUSIC_QUALITY} --serial 1 --output ${ogg} ${wav}
    DEPENDS ${wav}
    COMMENT "Encoding music ${music_name}"
    VERBATIM)
  list(APPEND music_outputs ${wav} ${ogg})
  list(APPEND music_loudness_lines ${line})
endforeach()
