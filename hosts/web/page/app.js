// app.js: the page around the game. It sets up the emscripten Module, then loads the game's
// script (rallyhawk.js, with the Chinese font's package for a page in Chinese): the loading bar while the files download, the replay file
// when the address names one, the tap that starts sound where the browser asks for one,
// the full-screen button, the notices the game sends (saves that cannot be kept, a bad
// address), the closing screen, and the service worker that keeps the game for offline play.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  // Runs no person is watching start at once, without waiting for a tap.
  var unattended = params.has('autoplay') || params.has('replay') || params.has('fast');
  var lang = params.get('lang') || ((navigator.language || 'en').toLowerCase().indexOf('zh') === 0 ? 'zh' : 'en');
  var TEXTS = {
    en: {
      loading: 'Loading…', downloading: 'Downloading the game… ', starting: 'Starting…',
      tap: 'Tap or press a key to start', again: 'Play again', fullscreen: 'Full screen',
      noWasm: 'This browser cannot run Rally Hawk: it needs WebAssembly and WebGL (a current Chrome, Firefox, Safari or Edge).',
      failed: 'Rally Hawk stopped: ', replayMissing: 'The replay file could not be fetched: ',
      turn: 'Turn your phone sideways for a bigger court.'
    },
    zh: {
      loading: '加载中…', downloading: '正在下载游戏… ', starting: '正在启动…',
      tap: '轻触屏幕或按任意键开始', again: '再玩一次', fullscreen: '全屏',
      noWasm: '此浏览器无法运行 Rally Hawk：需要 WebAssembly 和 WebGL（新版 Chrome、Firefox、Safari 或 Edge）。',
      failed: 'Rally Hawk 已停止：', replayMissing: '无法获取回放文件：',
      turn: '将手机横过来，球场会更大。'
    }
  };
  var T = TEXTS[lang] || TEXTS.en;
  var $ = function (id) { return document.getElementById(id); };
  document.documentElement.lang = lang === 'zh' ? 'zh-CN' : 'en';
  $('loading-text').textContent = T.loading;
  $('tap').querySelector('.text').textContent = T.tap;
  $('again').textContent = T.again;
  $('fullscreen').title = T.fullscreen;

  var noticeTimer = 0;
  function notice(text, info, seconds) {
    var box = $('notice');
    box.textContent = text;
    box.classList.toggle('info', !!info);
    box.classList.remove('hidden');
    clearTimeout(noticeTimer);
    if (seconds) noticeTimer = setTimeout(function () { box.classList.add('hidden'); }, seconds * 1000);
  }

  function progress(fraction, text) {
    $('loading-fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) $('loading-text').textContent = text;
  }

  if (typeof WebAssembly !== 'object') {
    $('loading').classList.add('hidden');
    notice(T.noWasm);
    return;
  }

  var Module = window.Module = {
    canvas: $('canvas'),
    preRun: [],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // Emscripten reports the download of the content as "Downloading data... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        var f = Number(m[1]) / Math.max(1, Number(m[2]));
        progress(f, T.downloading + Math.round(f * 100) + '%');
      } else if (text === '') {
        progress(1, T.starting);
      }
    },
    onGameReady: function () {
      Module.firstFrameAt = performance.now();
      $('loading').classList.add('hidden');
      var audio = Module.rallyhawkAudio;
      if (!unattended && audio && audio.ctx && audio.ctx.state !== 'running') showTap();
      if (matchMedia('(orientation: portrait)').matches && matchMedia('(pointer: coarse)').matches)
        notice(T.turn, true, 6);
    },
    // kind: 0 the saves notice, 1 an error, 2 the game was left.
    onGameNotice: function (kind, text) {
      if (kind === 2) {
        $('ended-text').textContent = text;
        $('ended').classList.remove('hidden');
      } else {
        notice(text, false, kind === 0 ? 0 : 12);
      }
      Module.notices = (Module.notices || []).concat([{kind: kind, text: text}]);
    },
    onAbort: function (what) {
      $('loading').classList.add('hidden');
      notice(T.failed + what);
    }
  };

  // A replay named in the address is fetched (from this site only) before the game starts.
  var replay = params.get('replay');
  if (replay) {
    Module.preRun.push(function () {
      Module.addRunDependency('replay-file');
      fetch(replay, {cache: 'no-store'}).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      }).then(function (text) {
        Module.FS.mkdirTree('/replay');
        Module.FS.writeFile('/replay/input.replay', text);
      }).catch(function (e) {
        notice(T.replayMissing + replay + ' (' + e.message + ')');
      }).then(function () { Module.removeRunDependency('replay-file'); });
    });
  }

  // The first touch, click or key starts sound (the browser allows it only then).
  function showTap() {
    var tap = $('tap');
    tap.classList.remove('hidden');
    var go = function (e) {
      tap.classList.add('hidden');
      window.removeEventListener('keydown', go, true);
      if (e && e.type !== 'keydown') e.preventDefault();
      var audio = Module.rallyhawkAudio;
      if (audio && audio.ctx && audio.ctx.state === 'suspended') audio.ctx.resume();
    };
    tap.addEventListener('pointerdown', go, {once: true});
    window.addEventListener('keydown', go, true);
  }

  var root = document.documentElement;
  var canFull = document.fullscreenEnabled || document.webkitFullscreenEnabled;
  if (canFull) {
    $('fullscreen').classList.remove('hidden');
    $('fullscreen').addEventListener('click', function () {
      var inFull = document.fullscreenElement || document.webkitFullscreenElement;
      if (inFull) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      var p = request.call(root);
      // On a phone, full screen is the moment to turn the court sideways.
      if (p && p.then && screen.orientation && screen.orientation.lock)
        p.then(function () { return screen.orientation.lock('landscape'); }).catch(function () {});
    });
  }
  var restTimer = 0;
  function wake() {
    $('fullscreen').classList.remove('resting');
    clearTimeout(restTimer);
    restTimer = setTimeout(function () { $('fullscreen').classList.add('resting'); }, 4000);
  }
  ['pointermove', 'pointerdown'].forEach(function (t) { window.addEventListener(t, wake, {passive: true}); });
  wake();
  $('again').addEventListener('click', function () { location.reload(); });

  // The game's scripts, in this order: the Chinese font's package (only a page in Chinese
  // needs it; it downloads beside the game's content) and the game.
  (lang === 'zh' ? ['rallyhawk-cjk.js', 'rallyhawk.js'] : ['rallyhawk.js']).forEach(function (src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    document.body.appendChild(script);
  });

  // Offline play after the first visit (the service worker keeps every file of the site).
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === '127.0.0.1' ||
                                       location.hostname === 'localhost')) {
    Module.serviceWorker = navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).catch(function (e) { console.warn('offline play is not available: ' + e.message); });
  }
})();
