#pragma once

class SampleFolder;

// The buzzer quizzes' folders below "DvdPc/Common/MiniGames/": "ToveskMiniGame" (general-knowledge
// questions, the guest presenter's voice-over table with his way of saying the player names) and
// "AutokennzeichenMiniGame" (questions on the district codes of licence plates, a small PNG of each
// plate in "Images/", its voice-over table), each with Info.xml, Scenes.xml and its settings; and the
// guest presenter Dorel's model in "DvdPc/Common/Characters/Dorel/".
bool WriteBuzzerQuizData(const SampleFolder& folder);
