#pragma once
class Showroom {};
