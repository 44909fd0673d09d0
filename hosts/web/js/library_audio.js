// library_audio.js: the Web Audio side of WebAudioBackend (linked with --js-library).
//
// One AudioContext; music and effects each go through a gain node. Sounds are decoded
// from the page's file system once and kept. A browser keeps the context suspended until
// the person's first gesture on the page: effects asked for before that are dropped (they
// would all burst out at once later), music waits and starts when sound does.
// Paused sounds remember where they were and go on from there.
mergeInto(LibraryManager.library, {
  $RHAudio: {
    ctx: null,
    musicGain: null,
    effectsGain: null,
    buffers: {},   // path -> AudioBuffer
    decoding: {},  // path -> [callbacks waiting for it]
    failed: {},    // path -> true once its decoding failed
    music: null,   // {path, loop, source, startedAt, offset, paused}
    effects: {},   // id -> {buffer, loop, source, startedAt, offset, paused}
    nextId: 1,
    effectsPaused: false,
    played: 0,     // sounds actually started (for the page's tests)

    decode: function(path, done) {
      if (RHAudio.buffers[path]) { done(RHAudio.buffers[path]); return; }
      if (RHAudio.failed[path]) { done(null); return; }
      if (RHAudio.decoding[path]) { RHAudio.decoding[path].push(done); return; }
      RHAudio.decoding[path] = [done];
      var finish = function(buffer) {
        var waiting = RHAudio.decoding[path] || [];
        delete RHAudio.decoding[path];
        if (buffer) RHAudio.buffers[path] = buffer; else RHAudio.failed[path] = true;
        waiting.forEach(function(cb) { cb(buffer); });
      };
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        console.warn('sound: cannot read ' + path);
        finish(null);
        return;
      }
      // decodeAudioData takes the buffer over, so it gets a copy of the file's bytes.
      var copy = bytes.slice().buffer;
      RHAudio.ctx.decodeAudioData(copy, finish, function() {
        console.warn('sound: cannot decode ' + path);
        finish(null);
      });
    },

    // Starts `buffer` `offset` seconds in; returns the source.
    start: function(buffer, loop, offset, gain, onEnded) {
      var source = RHAudio.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.connect(gain);
      if (onEnded) source.onended = onEnded;
      var at = loop ? offset % buffer.duration : Math.min(offset, buffer.duration);
      source.start(0, at);
      RHAudio.played++;
      return source;
    },

    stopSource: function(sound) {
      if (!sound || !sound.source) return;
      sound.source.onended = null;
      try { sound.source.stop(); } catch (e) {}
      sound.source.disconnect();
      sound.source = null;
    },

    pause: function(sound) {
      if (!sound || sound.paused) return;
      if (sound.source) sound.offset += RHAudio.ctx.currentTime - sound.startedAt;
      RHAudio.stopSource(sound);
      sound.paused = true;
    },

    resume: function(sound, buffer, gain, onEnded) {
      if (!sound || !sound.paused) return;
      sound.paused = false;
      if (!buffer) return;
      if (!sound.loop && sound.offset >= buffer.duration) { if (onEnded) onEnded(); return; }
      sound.source = RHAudio.start(buffer, sound.loop, sound.offset, gain, onEnded);
      sound.startedAt = RHAudio.ctx.currentTime;
    },

    startMusic: function() {
      var m = RHAudio.music;
      var buffer = m && RHAudio.buffers[m.path];
      if (!m || m.source || m.paused || !buffer) return;
      m.source = RHAudio.start(buffer, m.loop, m.offset, RHAudio.musicGain, RHAudio.musicEnded);
      m.startedAt = RHAudio.ctx.currentTime;
    },

    musicEnded: function() {
      if (RHAudio.music && !RHAudio.music.loop) RHAudio.music.ended = true;
    },
  },

  rh_audio_open__deps: ['$RHAudio', '$FS'],
  rh_audio_open: function() {
    var AC = typeof window != 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!AC) return 0;
    try {
      RHAudio.ctx = new AC({latencyHint: 'interactive'});
    } catch (e) {
      return 0;
    }
    RHAudio.musicGain = RHAudio.ctx.createGain();
    RHAudio.musicGain.connect(RHAudio.ctx.destination);
    RHAudio.effectsGain = RHAudio.ctx.createGain();
    RHAudio.effectsGain.connect(RHAudio.ctx.destination);
    // Sound may start only from a gesture: the first touch, click or key resumes it.
    var resume = function() {
      if (RHAudio.ctx && RHAudio.ctx.state === 'suspended') RHAudio.ctx.resume();
    };
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
      window.addEventListener(type, resume, {capture: true});
    });
    Module['rallyhawkAudio'] = RHAudio;
    return 1;
  },

  rh_audio_load__deps: ['$RHAudio'],
  rh_audio_load: function(path, music) {
    if (RHAudio.ctx) RHAudio.decode(UTF8ToString(path), function() {});
  },

  rh_audio_play__deps: ['$RHAudio'],
  rh_audio_play: function(pathPtr, loop, music) {
    if (!RHAudio.ctx) return 0;
    var path = UTF8ToString(pathPtr);
    loop = !!loop;
    if (music) {
      RHAudio.stopSource(RHAudio.music);
      RHAudio.music = {path: path, loop: loop, source: null, startedAt: 0, offset: 0, paused: false, ended: false};
      RHAudio.decode(path, function() { RHAudio.startMusic(); });
      return 1;
    }
    if (RHAudio.ctx.state !== 'running' || RHAudio.effectsPaused) return 0;
    var id = RHAudio.nextId++;
    var asked = performance.now();
    var effect = {buffer: null, loop: loop, source: null, startedAt: 0, offset: 0, paused: false};
    RHAudio.effects[id] = effect;
    var ended = function() { delete RHAudio.effects[id]; };
    RHAudio.decode(path, function(buffer) {
      // An effect decoded late plays only if it still belongs to the moment it was asked for.
      if (RHAudio.effects[id] !== effect || !buffer || (!loop && performance.now() - asked > 250)) {
        if (RHAudio.effects[id] === effect) delete RHAudio.effects[id];
        return;
      }
      effect.buffer = buffer;
      if (effect.paused) return;
      effect.source = RHAudio.start(buffer, loop, 0, RHAudio.effectsGain, ended);
      effect.startedAt = RHAudio.ctx.currentTime;
    });
    return id;
  },

  rh_audio_music__deps: ['$RHAudio'],
  rh_audio_music: function(what) {
    var m = RHAudio.music;
    if (!m) return;
    if (what === 0) {
      RHAudio.stopSource(m);
      RHAudio.music = null;
    } else if (what === 1) {
      RHAudio.pause(m);
    } else {
      RHAudio.resume(m, RHAudio.buffers[m.path], RHAudio.musicGain, RHAudio.musicEnded);
    }
  },

  rh_audio_music_playing__deps: ['$RHAudio'],
  rh_audio_music_playing: function() {
    return RHAudio.music && !RHAudio.music.ended ? 1 : 0;
  },

  rh_audio_effects__deps: ['$RHAudio'],
  rh_audio_effects: function(what) {
    Object.keys(RHAudio.effects).forEach(function(id) {
      var e = RHAudio.effects[id];
      if (what === 0) {
        RHAudio.stopSource(e);
        delete RHAudio.effects[id];
      } else if (what === 1) {
        RHAudio.pause(e);
      } else {
        RHAudio.resume(e, e.buffer, RHAudio.effectsGain, function() { delete RHAudio.effects[id]; });
      }
    });
    RHAudio.effectsPaused = what === 1;
  },

  rh_audio_close__deps: ['$RHAudio'],
  rh_audio_close: function() {
    if (!RHAudio.ctx) return;
    RHAudio.stopSource(RHAudio.music);
    Object.keys(RHAudio.effects).forEach(function(id) { RHAudio.stopSource(RHAudio.effects[id]); });
    RHAudio.music = null;
    RHAudio.effects = {};
    RHAudio.ctx.close();
    RHAudio.ctx = null;
  },
});
