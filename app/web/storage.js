// The save file and preferences live in the browser's IndexedDB, through Emscripten's IDBFS mounted at the
// game's data folder. It is read in before the game starts, and every finished write (engine/system/FileUtil
// calls spearstandSyncStorage) is copied back at once, so a crash or a closed tab keeps what was saved.
Module['preRun'] = Module['preRun'] || [];

// Every tab of the game in one browser shares that storage. As the desktop game locks its data folder, the first
// tab holds a lock for as long as it is open; a tab that finds it taken plays without saving
// (spearstandHoldsData false; the game reads it when it claims its data folder), so it never overwrites the
// progress of the other with its own older copy.
Module['preRun'].push(function () {
  if (!navigator.locks) {
    Module['spearstandHoldsData'] = true;
    return;
  }
  addRunDependency('spearstand-claim');
  navigator.locks.request('spearstand-data-folder', { ifAvailable: true }, function (lock) {
    Module['spearstandHoldsData'] = lock !== null;
    removeRunDependency('spearstand-claim');
    if (lock) return new Promise(function () {});  // released when the tab goes
  });
});

Module['preRun'].push(function () {
  FS.mkdir('/spearstand');
  FS.mount(IDBFS, {}, '/spearstand');
  addRunDependency('spearstand-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('STORAGE: the stored save could not be read: ' + error);
    removeRunDependency('spearstand-storage');
  });
});

// One copy at a time; a write that comes while one runs starts another when it ends, so the last write always
// reaches the storage. `stored` counts finished copies (the browser test waits on it).
Module['spearstandStorage'] = { busy: false, again: false, stored: 0, failed: 0 };
Module['spearstandSyncStorage'] = function () {
  var state = Module['spearstandStorage'];
  if (Module['spearstandHoldsData'] === false) return;
  if (state.busy) {
    state.again = true;
    return;
  }
  state.busy = true;
  FS.syncfs(false, function (error) {
    state.busy = false;
    if (error) {
      state.failed++;
      console.error('STORAGE: the save could not be stored: ' + error);
    } else {
      state.stored++;
    }
    if (state.again) {
      state.again = false;
      Module['spearstandSyncStorage']();
    }
  });
};
