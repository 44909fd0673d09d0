// library_saves.js: the saved game in the browser's IndexedDB (linked with --js-library).
//
// The game's writable directory /save is an IDBFS mount: before the game starts, what
// IndexedDB holds is read into it (the module waits for this); after every frame in which
// a file under it changed, the directory is written back. A write-back is one IndexedDB
// transaction, so it lands whole or not at all, and a frame's writes are complete by the
// frame's end (the game replaces files by writing a temporary file and renaming it, and
// its database commits within the frame): a reload finds the last synced state, never a
// torn one. Write-backs never overlap; changes made while one runs start the next.
//
// A browser that refuses storage (no IndexedDB, private modes, a blocked site) leaves
// /save an ordinary directory that cannot be written: the game then plays on from its
// packaged data and says once that progress cannot be saved, as it does on the desktop
// with a read-only data directory.
mergeInto(LibraryManager.library, {
  $RHSaves__deps: ['$FS', '$IDBFS', '$stringToNewUTF8', 'free'],
  $RHSaves__postset: 'addOnPreRun(function() { RHSaves.mount(); });',
  $RHSaves: {
    dir: '/save',
    state: 'starting',  // then 'ok' or 'refused'
    why: '',
    seen: {},           // path -> "ino:mtime:size" at the last look
    dirty: false,
    inflight: false,
    syncs: 0,           // write-backs completed
    failures: 0,
    lastError: '',

    mount: function() {
      FS.mkdir(RHSaves.dir);
      addRunDependency('rallyhawk-saves');
      var refuse = function(why) {
        if (RHSaves.state !== 'starting') return;
        RHSaves.state = 'refused';
        RHSaves.why = why;
        try { FS.unmount(RHSaves.dir); } catch (e) {}
        FS.chmod(RHSaves.dir, 365 /* 0555 */);
        console.warn('saves: the browser refuses storage (' + why + '); progress will not be kept');
        removeRunDependency('rallyhawk-saves');
      };
      try {
        FS.mount(IDBFS, {}, RHSaves.dir);
        FS.syncfs(true, function(err) {
          if (err) { refuse(RHSaves.describe(err)); return; }
          RHSaves.state = 'ok';
          RHSaves.look();
          RHSaves.dirty = false;
          removeRunDependency('rallyhawk-saves');
        });
      } catch (e) {
        refuse(RHSaves.describe(e));
      }
      Module['rallyhawkSaves'] = RHSaves;
    },

    describe: function(err) {
      if (!err) return 'unknown error';
      if (err.name || err.message) return (err.name ? err.name + ': ' : '') + (err.message || '');
      return String(err);
    },

    // Walks the directory; true when anything differs from the last walk.
    look: function() {
      var now = {};
      var changed = false;
      var walk = function(dir) {
        FS.readdir(dir).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          var st = FS.stat(path);
          if (FS.isDir(st.mode)) { now[path] = 'dir'; walk(path); return; }
          now[path] = st.ino + ':' + st.mtime.getTime() + ':' + st.size;
        });
      };
      walk(RHSaves.dir);
      Object.keys(now).forEach(function(p) { if (RHSaves.seen[p] !== now[p]) changed = true; });
      Object.keys(RHSaves.seen).forEach(function(p) { if (!(p in now)) changed = true; });
      RHSaves.seen = now;
      return changed;
    },

    writeBack: function() {
      RHSaves.inflight = true;
      RHSaves.dirty = false;
      FS.syncfs(false, function(err) {
        RHSaves.inflight = false;
        if (err) {
          RHSaves.failures++;
          RHSaves.lastError = RHSaves.describe(err);
          // The game says it once, as for any save that failed.
          var report = Module['_rallyhawk_saves_failed'];
          if (report) {
            var text = stringToNewUTF8(RHSaves.lastError);
            report(text);
            _free(text);
          }
        } else {
          RHSaves.syncs++;
        }
        if (RHSaves.dirty) RHSaves.writeBack();
      });
    },

    // Whether everything written so far is in IndexedDB (or nothing can be).
    idle: function() {
      return RHSaves.state !== 'ok' || (!RHSaves.dirty && !RHSaves.inflight);
    },
  },

  rh_saves_state__deps: ['$RHSaves'],
  rh_saves_state: function() {
    return RHSaves.state === 'ok' ? 0 : 1;
  },

  rh_saves_refusal__deps: ['$RHSaves', '$stringToNewUTF8'],
  rh_saves_refusal: function() {
    return stringToNewUTF8(RHSaves.why || '');
  },

  rh_saves_frame_end__deps: ['$RHSaves'],
  rh_saves_frame_end: function() {
    if (RHSaves.state !== 'ok') return;
    if (RHSaves.look()) RHSaves.dirty = true;
    if (RHSaves.dirty && !RHSaves.inflight) RHSaves.writeBack();
  },
});
