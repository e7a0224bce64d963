// The approval library: what the approval toolbar's buttons call on the
// document ("ANEndApproval", "ANRejectApproval"). Each takes the document,
// asks the approver to confirm and answers true when the approver did; the
// plug-in then ends the approval. A library loaded after this one may put
// its own functions in their place.
var HostDocMethods = typeof HostDocMethods === "object" ? HostDocMethods : {};

(function () {
  "use strict";

  function confirmed(title, message, okLabel) {
    var answer = app.ANFancyAlertImpl(title, [], message, [], undefined, okLabel, "Cancel",
                                      undefined);
    return answer === "ok";
  }

  function name(doc) {
    var file = doc && doc.documentFileName;
    return file ? String(file) : "this document";
  }

  HostDocMethods.ANEndApproval = function (doc) {
    return confirmed("Final Approval",
                     "Give the final approval to " + name(doc || this) + "? The approval " +
                     "ends, and every comment in the document can no longer be changed.",
                     "Approve");
  };

  HostDocMethods.ANRejectApproval = function (doc) {
    return confirmed("Reject",
                     "Reject " + name(doc || this) + "? The approval ends here.", "Reject");
  };
})();
