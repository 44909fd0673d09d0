// library_page.js: what the web host asks of its page (linked with --js-library). The page
// (page/app.js) sets the Module's hooks these call; without them they do nothing.
mergeInto(LibraryManager.library, {
  rh_page_query__deps: ['$stringToNewUTF8'],
  rh_page_query: function() {
    return stringToNewUTF8(typeof location != 'undefined' ? location.search : '');
  },

  rh_page_language__deps: ['$stringToNewUTF8'],
  rh_page_language: function() {
    return stringToNewUTF8(typeof navigator != 'undefined' && navigator.language ? navigator.language : 'en');
  },

  // The first frame is on the screen: the loading screen goes.
  rh_page_ready: function() {
    if (Module['onGameReady']) Module['onGameReady']();
  },

  // A line the person should see (the saves notice, a bad address, the end of the game).
  // kind: 0 notice, 1 error, 2 the game was left.
  rh_page_notice: function(kind, text) {
    if (Module['onGameNotice']) Module['onGameNotice'](kind, UTF8ToString(text));
  },
});
